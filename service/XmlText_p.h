#pragma once

#include <QChar>

#include <cstdint>
#include <cstring>

// The escaping behind xmlEscapedText() and xmlEscapedAttribute() (XmlMarkup.h), for UTF-8 texts too:
// "&", "<", ">" and a carriage return in both forms; the double quote, tab and line feed in attributes.

// A UTF-8 text escaped and appended to `out`: any output with append(const char*, size_t) and
// += const char* (every character that needs escaping is ASCII, and no byte of a multi-byte sequence
// is, so the bytes can be scanned as they are).
template <class Out> void appendXmlEscapedText(Out& out, const char* utf8);
template <class Out> void appendXmlEscapedAttribute(Out& out, const char* utf8);

namespace XmlEscaping {

constexpr std::uint64_t bit(unsigned c)
{
    return std::uint64_t(1) << c;
}

// The characters that entityFor() replaces, all below 64, as bits: one test per character tells.
constexpr std::uint64_t textSpecials = bit('&') | bit('<') | bit('>') | bit('\r');
constexpr std::uint64_t attributeSpecials = textSpecials | bit('"') | bit('\t') | bit('\n');

// The entity that stands for `c`, or null when `c` goes in as it is.
const char* entityFor(unsigned c, bool attribute);

inline char16_t unit(QChar c)
{
    return c.unicode();
}

inline unsigned char unit(char c)
{
    return static_cast<unsigned char>(c);
}

// One loop for both string kinds: QString with QChar units, and UTF-8 bytes.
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

}  // namespace XmlEscaping

template <class Out> void appendXmlEscapedText(Out& out, const char* utf8)
{
    XmlEscaping::appendEscaped(out, utf8, utf8 + std::strlen(utf8), false);
}

template <class Out> void appendXmlEscapedAttribute(Out& out, const char* utf8)
{
    XmlEscaping::appendEscaped(out, utf8, utf8 + std::strlen(utf8), true);
}
