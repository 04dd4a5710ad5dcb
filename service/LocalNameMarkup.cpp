#include "LocalNameMarkup.h"

#include "LocalNames.h"
#include "XmlText.h"

#include <cstring>
#include <string_view>

namespace {

bool isNamespaceDeclaration(const char* name)
{
    return std::strcmp(name, "xmlns") == 0 || std::strncmp(name, "xmlns:", 6) == 0;
}

// Whether an attribute before `attribute` on the same element is written under the same local name.
bool shadowedByEarlier(pugi::xml_attribute attribute, std::string_view name)
{
    for (pugi::xml_attribute earlier = attribute.previous_attribute(); earlier;
         earlier = earlier.previous_attribute()) {
        if (!isNamespaceDeclaration(earlier.name()) && localName(earlier.name()) == name) {
            return true;
        }
    }
    return false;
}

void writeStartTag(std::string& out, pugi::xml_node element)
{
    out += '<';
    out += localName(element.name());
    for (const pugi::xml_attribute attribute : element.attributes()) {
        const std::string_view name = localName(attribute.name());
        if (isNamespaceDeclaration(attribute.name()) || shadowedByEarlier(attribute, name)) {
            continue;
        }
        out += ' ';
        out += name;
        out += "=\"";
        appendXmlEscapedAttribute(out, attribute.value());
        out += '"';
    }
    if (!element.first_child() && !*element.value()) {
        out += "/>";
        return;
    }
    out += '>';
    appendXmlEscapedText(out, element.value());  // its first text, kept as its value when parsed
}

void writeEndTag(std::string& out, pugi::xml_node element)
{
    out += "</";
    out += localName(element.name());
    out += '>';
}

}  // namespace

void appendLocalNameInnerMarkup(std::string& out, pugi::xml_node element)
{
    appendXmlEscapedText(out, element.value());
    pugi::xml_node node = element.first_child();
    while (node) {
        if (node.type() == pugi::node_element) {
            writeStartTag(out, node);
            if (node.first_child()) {
                node = node.first_child();
                continue;
            }
            if (*node.value()) {
                writeEndTag(out, node);
            }
        } else if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            appendXmlEscapedText(out, node.value());
        }
        // Done with `node`: close the elements it was the last child of, then go on to the next sibling.
        while (!node.next_sibling() && node.parent() != element) {
            node = node.parent();
            writeEndTag(out, node);
        }
        node = node.next_sibling();
    }
}
