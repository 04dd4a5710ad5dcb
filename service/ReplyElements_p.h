#pragma once

#include <pugixml.hpp>

#include <string_view>

// Reply elements are matched by local name: the part of the qualified name after its last ":", so
// that whichever prefixes a service chooses do not matter.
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
// Whether `qualifiedName`'s local name is `local` (which holds no ":").
bool hasLocalName(const char* qualifiedName, std::string_view local);
// The first child element of `node` with that local name, or a null node.
pugi::xml_node firstChildNamed(pugi::xml_node node, std::string_view local);
