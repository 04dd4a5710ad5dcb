#pragma once

#include <QString>

// Composing markup values: putting typed texts into XML that goes into a request as markup
// (SoapClient::setValueMode(1)), and checking such a value before it is sent. Outside input goes in
// escaped, so that it can only ever be character data.
//
//   const QString fragment = xmlElement("name", xmlEscapedText(typed))  // <name>a &amp; b</name>
//                            + xmlElement("languageTargeting", markupReadBack);
//   if (const QString error = xmlContentError(fragment); !error.isEmpty()) { /* refuse it */ }

// `text` as character data: "&", "<" and ">" become entity references and a carriage return "&#13;"
// (so that a parser's end-of-line handling does not make it a line feed); nothing is trimmed.
QString xmlEscapedText(const QString& text);
// `value` for an attribute in double quotes: as xmlEscapedText(), and the double quote, tab and line
// feed too, which attribute-value normalisation would otherwise change.
QString xmlEscapedAttribute(const QString& value);
// "<name>content</name>", with `content` as markup as it stands (escape text first); `name` is not checked.
QString xmlElement(const QString& name, const QString& content);

// Empty when `content` is well-formed XML content, else the reason with line and column. Content is what
// may stand between an element's start and end tags (elements, text, CDATA, comments, processing
// instructions), several elements or none; namespace prefixes need no declarations, since the content
// is checked away from the envelope that declares them. The strict check that prepareRequest() applies
// to markup values: a lone "&" is refused, and so is a lone surrogate (half of a UTF-16 pair, which UTF-8
// cannot carry) or a character that XML forbids, such as U+0001 or U+FFFE.
QString xmlContentError(const QString& content);
// True when `name` can be an element name without a prefix (an XML NCName, fifth edition); never with a
// lone surrogate.
bool isXmlLocalName(const QString& name);
