#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 texts that the service writes back into its replies, which must be UTF-8 made only of the
// characters XML 1.0 allows.

// Whether `text` is UTF-8 made only of characters that XML 1.0 allows (shortest forms only).
bool isXmlText(std::string_view text);

// `text` as it may be shown in a reply: each byte that does not start such a character becomes U+FFFD,
// and a text longer than `maxBytes` is cut at a character boundary, with "..." after it.
std::string shownText(std::string_view text, std::size_t maxBytes = std::string_view::npos);
