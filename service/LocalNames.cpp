#include "LocalNames.h"

std::string_view localName(const char* qualifiedName)
{
    // One pass finds both the last ":" and the end.
    const char* local = qualifiedName;
    const char* end = qualifiedName;
    for (; *end; ++end) {
        if (*end == ':') {
            local = end + 1;
        }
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
