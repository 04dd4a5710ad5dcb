#pragma once

#include <cctype>
#include <string>

// Another's message ("No such file or directory", Qt's "Unknown option 'x'.") in the style of the
// program's own: a lower-case start and no full stop at the end.
inline std::string inMessageStyle(std::string text)
{
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    if (!text.empty()) {
        text[0] = char(std::tolower(static_cast<unsigned char>(text[0])));
    }
    return text;
}
