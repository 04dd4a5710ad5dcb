#include "XmlText.h"

#include <cstdint>
#include <cstring>

namespace {

char16_t unit(QChar c)
{
    return c.unicode();
}

unsigned char unit(char c)
{
    return static_cast<unsigned char>(c);
}

constexpr std::uint64_t bit(unsigned c)
{
    return std::uint64_t(1) << c;
}

// The characters that entityFor() replaces, all below 64, as bits: one test per character tells.
constexpr std::uint64_t textSpecials = bit('&') | bit('<') | bit('>') | bit('\r');
constexpr std::uint64_t attributeSpecials = textSpecials | bit('"') | bit('\t') | bit('\n');

// The entity that stands for `c`, or null when `c` goes in as it is.
const char* entityFor(unsigned c, bool attribute)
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

// One loop for both string kinds: QString with QChar units, std::string with UTF-8 bytes (every
// character that needs escaping is ASCII, and no byte of a multi-byte sequence is).
template <class Out, class Char>
void appendEscaped(Out& out, const Char* begin, const Char* end, bool attribute)
{
    const std::uint64_t specials = attribute ? attributeSpecials : textSpecials;
    const Char* run = begin;  // characters that go in as they are, appended at once
    for (const Char* at = begin; at != end; ++at) {
        const unsigned c = unit(*at);
        if (c < 64 && (specials >> c) & 1) {
            out.append(run, at - run);
            out += entityFor(c, attribute);
            run = at + 1;
        }
    }
    out.append(run, end - run);
}

QString escaped(const QString& text, bool attribute)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    appendEscaped(out, text.constData(), text.constData() + text.size(), attribute);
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

void appendXmlEscapedText(std::string& out, const char* utf8)
{
    appendEscaped(out, utf8, utf8 + std::strlen(utf8), false);
}

void appendXmlEscapedAttribute(std::string& out, const char* utf8)
{
    appendEscaped(out, utf8, utf8 + std::strlen(utf8), true);
}

QString xmlElement(const QString& name, const QString& content)
{
    return QLatin1Char('<') + name + QLatin1Char('>') + content + QLatin1String("</") + name
           + QLatin1Char('>');
}
