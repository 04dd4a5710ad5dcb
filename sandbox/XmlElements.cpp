/*
 * Finds request elements whatever their prefix and takes their text, throwing ServiceFault for
 * content that is not plain XML text; localName() serves both the child search and the fault
 * messages.
 */
#include "XmlElements.h"

#include "ServiceFault.h"
#include "Utf8Text.h"

std::string_view localName(const pugi::xml_node& element)
{
    // The view points into the document's own memory, so it must not outlive it: "ns1:name" gives
    // "name".
    const std::string_view name = element.name();
    const auto colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

std::vector<pugi::xml_node> childrenByLocalName(const pugi::xml_node& parent, std::string_view name)
{
    std::vector<pugi::xml_node> found;
    for (const pugi::xml_node child : parent.children()) {
        if (child.type() == pugi::node_element && localName(child) == name) {
            found.push_back(child);
        }
    }
    return found;
}

std::string elementText(const pugi::xml_node& element)
{
    std::string text;
    for (const pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_element) {
            throw ServiceFault(Faults::NotText,
                               "the element " + std::string(localName(element))
                                   + " must hold text only, not elements",
                               std::string(localName(element)));
        }
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            text += child.value();
        }
    }
    // With no byte limit shownText() only swaps bad bytes for U+FFFD, so a difference means one
    // was found; a U+FFFD that the sender wrote passes.
    if (shownText(text) != text) {
        throw ServiceFault(Faults::NotText,
                           "the element " + std::string(localName(element))
                               + " holds a character that is not UTF-8 text allowed in XML",
                           std::string(localName(element)));
    }
    return text;
}
