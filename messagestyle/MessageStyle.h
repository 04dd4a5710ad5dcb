#pragma once

#include <cctype>
#include <string>

// The style of the two programs' command-line messages ("adwords-demo: the CA file 'x' holds no PEM
// certificate"): a lower-case start and no full stop at the end. Others' texts and the components'
// sentences are put into it here, once for both programs:
//
//   inMessageStyle("No such file or directory.")  // "no such file or directory"
//   inMessageStyle("TLS handshake failed")        // unchanged: an upper-case word stays as it is
//
// The first letter is made lower-case only when the second is lower-case, so that a text starting with
// an acronym keeps it. ASCII is enough: the texts are the programs' own English and the C library's and
// Qt's untranslated ones.
inline std::string inMessageStyle(std::string text)
{
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    if (text.size() > 1 && std::islower(static_cast<unsigned char>(text[1]))) {
        text[0] = char(std::tolower(static_cast<unsigned char>(text[0])));
    }
    return text;
}
