/*
 * Both functions read a parsed pugixml tree without changing it, going by element names without
 * their prefix; text that cannot be taken ends in a ServiceFault.
 */
#include "XmlElements.h"

#include "ServiceFault.h"
#include "Utf8Text.h"
#include "XmlNames.h"

std::vector<pugi::xml_node> childrenByLocalName(const pugi::xml_node& parent, std::string_view name)
{
    std::vector<pugi::xml_node> found;
    for (const pugi::xml_node child : parent.children()) {
        // Only direct children are tested, so an element of that name deeper down is not found.
        if (child.type() == pugi::node_element && localName(child.name()) == name) {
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
                               "the element " + std::string(localName(element.name()))
                                   + " must hold text only, not elements",
                               std::string(localName(element.name())));
        }
        // Comments between pieces are passed over: "12<!-- x -->34" gives "1234".
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            text += child.value();
        }
    }
    // With no length limit, shownText() alters only bytes XML does not allow, so any difference
    // means a bad character.
    if (shownText(text) != text) {
        throw ServiceFault(Faults::NotText,
                           "the element " + std::string(localName(element.name()))
                               + " holds a character that is not UTF-8 text allowed in XML",
                           std::string(localName(element.name())));
    }
    return text;
}
