#pragma once

#include <string_view>

// The one local-name rule of XML read by both programs: the client reads replies by it, the sandbox
// requests.
//
//   localName("soapenv:Envelope")  // "Envelope"
//   localName("Envelope")          // "Envelope"

// The part of the qualified name after its last ":", so that whichever prefixes a peer chooses do not
// matter. A namespace-well-formed name holds at most one ":"; of any other the last part is taken, so
// that a local name never holds one and is always fit to be written without a prefix. The view is into
// `qualifiedName`.
inline std::string_view localName(const char* qualifiedName)
{
    // Names are short: one pass finds both the last ":" and the end.
    const char* local = qualifiedName;
    const char* at = qualifiedName;
    for (; *at; ++at) {
        if (*at == ':') {
            local = at + 1;
        }
    }
    return {local, size_t(at - local)};
}
