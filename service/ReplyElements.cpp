#include "ReplyElements_p.h"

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
