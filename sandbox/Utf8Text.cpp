#include "Utf8Text.h"

namespace {

// The length of the UTF-8 sequence at `at` when it is a character that XML allows, else 0.
std::size_t xmlCharLength(std::string_view text, std::size_t at)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char lead = bytes[at];
    const std::size_t length = lead < 0x80                   ? 1
                               : lead >= 0xc2 && lead < 0xe0 ? 2
                               : lead >= 0xe0 && lead < 0xf0 ? 3
                               : lead >= 0xf0 && lead < 0xf5 ? 4
                                                             : 0;
    if (length == 0 || at + length > text.size()) {
        return 0;
    }
    char32_t c = length == 1 ? lead : lead & (0xff >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) {
        if ((bytes[at + k] & 0xc0) != 0x80) {
            return 0;
        }
        c = (c << 6) | (bytes[at + k] & 0x3f);
    }
    static constexpr char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool allowed = c == 0x9 || c == 0xa || c == 0xd || (c >= 0x20 && c <= 0xd7ff)
                         || (c >= 0xe000 && c <= 0xfffd) || (c >= 0x10000 && c <= 0x10ffff);
    return c >= shortest[length] && allowed ? length : 0;
}

}  // namespace

bool isXmlText(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = xmlCharLength(text, at);
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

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
