#include "XmlElements.h"

#include "ServiceFault.h"

namespace {

// Whether `text` is UTF-8 made only of characters that XML 1.0 allows, so that it can be written back
// into a reply that every XML reader takes.
bool isXmlText(std::string_view text)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size;) {
        const unsigned char lead = bytes[i];
        const std::size_t length = lead < 0x80                   ? 1
                                   : lead >= 0xc2 && lead < 0xe0 ? 2
                                   : lead >= 0xe0 && lead < 0xf0 ? 3
                                   : lead >= 0xf0 && lead < 0xf5 ? 4
                                                                 : 0;
        if (length == 0 || i + length > size) {
            return false;
        }
        char32_t c = length == 1 ? lead : lead & (0xff >> (length + 1));
        for (std::size_t k = 1; k < length; ++k) {
            if ((bytes[i + k] & 0xc0) != 0x80) {
                return false;
            }
            c = (c << 6) | (bytes[i + k] & 0x3f);
        }
        static constexpr char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
        const bool allowed = c == 0x9 || c == 0xa || c == 0xd || (c >= 0x20 && c <= 0xd7ff)
                             || (c >= 0xe000 && c <= 0xfffd) || (c >= 0x10000 && c <= 0x10ffff);
        if (c < shortest[length] || !allowed) {
            return false;
        }
        i += length;
    }
    return true;
}

}  // namespace

std::string_view localName(const pugi::xml_node& element)
{
    const std::string_view name = element.name();
    const auto colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

pugi::xml_node childByLocalName(const pugi::xml_node& parent, std::string_view name)
{
    for (const pugi::xml_node child : parent.children()) {
        if (child.type() == pugi::node_element && localName(child) == name) {
            return child;
        }
    }
    return {};
}

int countByLocalName(const pugi::xml_node& parent, std::string_view name)
{
    int count = 0;
    for (const pugi::xml_node child : parent.children()) {
        count += child.type() == pugi::node_element && localName(child) == name ? 1 : 0;
    }
    return count;
}

std::string elementText(const pugi::xml_node& element)
{
    std::string text;
    for (const pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_element) {
            throw ServiceFault::client("the element " + std::string(localName(element))
                                       + " must hold text only, not elements");
        }
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            text += child.value();
        }
    }
    if (!isXmlText(text)) {
        throw ServiceFault::client("the element " + std::string(localName(element))
                                   + " holds a character that is not UTF-8 text allowed in XML");
    }
    return text;
}
