#include "LocalNames.h"

#include <cstring>

const char* localName(const char* qualifiedName)
{
    const char* colon = std::strrchr(qualifiedName, ':');
    return colon ? colon + 1 : qualifiedName;
}

bool hasLocalName(const char* qualifiedName, std::string_view local)
{
    const std::string_view name(qualifiedName);
    if (name.size() < local.size() || name.substr(name.size() - local.size()) != local) {
        return false;
    }
    return name.size() == local.size() || name[name.size() - local.size() - 1] == ':';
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
