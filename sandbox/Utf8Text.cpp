#include "Utf8Text.h"

#include <libxml/chvalid.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlstring.h>

#include <algorithm>

namespace {

// The length of the UTF-8 sequence at `at` when it is a character that XML allows, else 0. libxml2
// decodes it, and the sequence counts only when the character's shortest form is the very same bytes:
// its decoder takes a continuation byte for a lead byte (0x99 0x99 as U+0659), and a longer form than
// the shortest is refused, as the parser refuses it.
std::size_t xmlCharLength(std::string_view text, std::size_t at)
{
    const auto* bytes = reinterpret_cast<const xmlChar*>(text.data() + at);
    int length = int(std::min<std::size_t>(text.size() - at, 4));
    const int c = xmlGetUTF8Char(bytes, &length);
    xmlChar shortest[4];
    return c >= 0 && xmlIsCharQ(c) && xmlCopyCharMultiByte(shortest, c) == length
                   && std::equal(shortest, shortest + length, bytes)
               ? std::size_t(length)
               : 0;
}

}  // namespace

std::string shownText(std::string_view text, std::size_t maxBytes)
{
    constexpr std::string_view replacement = "\xEF\xBF\xBD";
    std::string shown;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = xmlCharLength(text, at);
        const std::string_view piece = length ? text.substr(at, length) : replacement;
        if (shown.size() + piece.size() > maxBytes) {
            return shown + "...";
        }
        shown += piece;
        at += length ? length : 1;
    }
    return shown;
}
