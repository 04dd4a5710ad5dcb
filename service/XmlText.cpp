/*
 * Escapes QString texts for XML through the shared loop appendEscaped(), which takes each
 * replacement from entityFor().
 */
#include "XmlText_p.h"

// The cases must match textSpecials and attributeSpecials: the loop asks only for characters in
// its mask and appends the result without a null check.
const char* XmlEscaping::entityFor(unsigned c, bool attribute)
{
    switch (c) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '\r':
        return "&#13;";
    case '"':
        return attribute ? "&quot;" : nullptr;
    case '\t':
        return attribute ? "&#9;" : nullptr;
    case '\n':
        return attribute ? "&#10;" : nullptr;
    default:
        return nullptr;
    }
}

namespace {

QString escaped(const QString& text, bool attribute)
{
    QString out;
    // Leaves an eighth for growth, so 80 units reserve 90; longer output reallocates.
    out.reserve(text.size() + text.size() / 8);
    XmlEscaping::appendEscaped(out, text.constData(), text.constData() + text.size(), attribute);
    return out;
}

}  // namespace

QString xmlEscapedText(const QString& text)
{
    return escaped(text, false);
}

QString xmlEscapedAttribute(const QString& value)
{
    return escaped(value, true);
}

QString xmlElement(const QString& name, const QString& content)
{
    return QLatin1Char('<') + name + QLatin1Char('>') + content + QLatin1String("</") + name
           + QLatin1Char('>');
}
