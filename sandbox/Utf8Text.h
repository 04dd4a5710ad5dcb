#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A text as the service may write it back into a reply, which must be UTF-8 made only of characters
// that XML 1.0 allows: each byte that does not start such a character, in its shortest form, becomes
// U+FFFD (so XML text comes back unchanged), and a text longer than `maxBytes` is cut at a character
// boundary, with "..." after it.
std::string shownText(std::string_view text, std::size_t maxBytes = std::string_view::npos);
