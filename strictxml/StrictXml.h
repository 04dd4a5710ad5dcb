#pragma once

#include <optional>
#include <string>
#include <string_view>

// The one set of well-formedness rules for XML that the client sends and reads back and that the
// sandbox takes in: XML 1.0, fifth edition (names, processing instruction targets, attribute names,
// character references, characters), as libxml2 checks it. Texts are UTF-8. No entity is ever
// expanded, nothing external is loaded, and a document type declaration is refused before any of it is
// read.
//
//   if (auto problem = xmlContentProblem("<a>1</a>b")) { ... problem->reason ... }

// Why a text is not well-formed, and where: line and column count from 1, in the text as given.
struct XmlProblem {
    std::string reason;
    long line = 1;
    long column = 1;
};

// Checks XML content: what may stand between an element's start and end tags (elements, text, CDATA,
// comments, processing instructions), several elements or none. Namespace prefixes need no
// declarations, since content is checked away from the element that declares them; every other
// namespace rule holds.
std::optional<XmlProblem> xmlContentProblem(std::string_view utf8);

// Checks a whole document (in any encoding its declaration or byte order mark names), namespaces
// included. `doctypeFound` tells a refused document type declaration from other problems.
std::optional<XmlProblem> xmlDocumentProblem(std::string_view document, bool* doctypeFound = nullptr);

// True when `utf8` can be an element name without a prefix (an NCName of the fifth edition).
bool isXmlNcName(std::string_view utf8);
