#include "LocalNames.h"

#include <cstring>

std::string_view localName(const char* qualifiedName)
{
    // The C library's searches go many bytes at a time; a name has one ":" at most, as a rule.
    const char* const end = qualifiedName + std::strlen(qualifiedName);
    const char* local = qualifiedName;
    while (const void* colon = std::memchr(local, ':', size_t(end - local))) {
        local = static_cast<const char*>(colon) + 1;
    }
    return {local, size_t(end - local)};
}

bool hasLocalName(const char* qualifiedName, std::string_view local)
{
    return localName(qualifiedName) == local;
}

pugi::xml_node firstChildNamed(pugi::xml_node node, std::string_view local)
{
    // Only elements have names, so nothing else can match.
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (hasLocalName(child.name(), local)) {
            return child;
        }
    }
    return {};
}
