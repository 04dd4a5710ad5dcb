#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

// Escaping texts for XML, one loop for the client's UTF-16 texts and for UTF-8 ones alike: "&", "<",
// ">" and a carriage return in both forms (the carriage return as "&#13;", so that a reader's
// end-of-line handling does not make it a line feed); the double quote, tab and line feed in attribute
// values too, which attribute-value normalisation would otherwise change. Nothing is trimmed.
//
//   std::string out;
//   appendXmlEscapedText(out, "Fish & Chips");          // Fish &amp; Chips
//   appendXmlEscapedAttribute(out, "say \"hi\"");       // say &quot;hi&quot;

// A UTF-8 text escaped and appended to `out`: any output with append(const char*, size_t) and
// += const char* (every character that needs escaping is ASCII, and no byte of a multi-byte sequence
// is, so the bytes can be scanned as they are).
template <class Out> void appendXmlEscapedText(Out& out, std::string_view utf8);
template <class Out> void appendXmlEscapedAttribute(Out& out, std::string_view utf8);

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

// A code unit as a number: a UTF-8 byte, or a UTF-16 unit of a character class with unicode() (QChar).
template <class Char> unsigned codeUnit(Char c)
{
    if constexpr (std::is_same_v<Char, char>) {
        return static_cast<unsigned char>(c);
    } else {
        return c.unicode();
    }
}

// The text from `begin` to `end` escaped and appended to `out`, which takes append(const Char*, size)
// and += const char*.
template <class Out, class Char>
void appendEscaped(Out& out, const Char* begin, const Char* end, bool attribute)
{
    const std::uint64_t specials = attribute ? attributeSpecials : textSpecials;
    const Char* run = begin;  // characters that go in as they are, appended at once
    for (const Char* at = begin; at != end; ++at) {
        const unsigned c = codeUnit(*at);
        if (c < 64 && (specials >> c) & 1) {
            out.append(run, at - run);
            out += entityFor(c, attribute);
            run = at + 1;
        }
    }
    out.append(run, end - run);
}

}  // namespace XmlEscaping

template <class Out> void appendXmlEscapedText(Out& out, std::string_view utf8)
{
    XmlEscaping::appendEscaped(out, utf8.data(), utf8.data() + utf8.size(), false);
}

template <class Out> void appendXmlEscapedAttribute(Out& out, std::string_view utf8)
{
    XmlEscaping::appendEscaped(out, utf8.data(), utf8.data() + utf8.size(), true);
}
