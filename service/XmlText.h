#pragma once

#include <QString>

#include <string>

// Escaping of texts that go into XML markup, so that outside input can only ever be character data.
//
// Both forms escape "&", "<" and ">". A carriage return becomes "&#13;" so that a receiving parser's
// end-of-line handling does not turn it into a line feed. Attribute values also escape the double
// quote, tab and line feed, which attribute-value normalisation would otherwise change.
QString xmlEscapedText(const QString& text);
QString xmlEscapedAttribute(const QString& value);

// The same for UTF-8 texts, appended to `out`.
void appendXmlEscapedText(std::string& out, const char* utf8);
void appendXmlEscapedAttribute(std::string& out, const char* utf8);

// "<name>content</name>", with `content` as markup: escape text before.
QString xmlElement(const QString& name, const QString& content);
