#pragma once

#include <QString>

// Strict well-formedness check of XML content (see StrictXml.h): what may stand between an element's
// start and end tags (elements, text, CDATA, comments, processing instructions), possibly several
// elements or none. Namespace prefixes need no declarations, since the content is checked on its own,
// away from the envelope that declares them.
//
// Returns an empty text when `content` is well-formed, else the reason with line and column.
QString xmlContentError(const QString& content);

// True when `name` can be an element name without a prefix (an XML NCName, fifth edition).
bool isXmlLocalName(const QString& name);
