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

void writeAttributes(std::string& out, pugi::xml_node element)
{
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
}

void writeEndTag(std::string& out, std::string_view name)
{
    out += "</";
    out += name;
    out += '>';
}

}  // namespace

void appendLocalNameInnerMarkup(std::string& out, pugi::xml_node element)
{
    if (*element.value()) {
        appendXmlEscapedText(out, element.value());
    }
    pugi::xml_node node = element.first_child();
    while (node) {
        if (node.type() == pugi::node_element) {
            const std::string_view name = localName(node.name());
            const pugi::xml_node firstChild = node.first_child();
            const char* const value = node.value();  // its first text, kept as its value when parsed
            out += '<';
            out += name;
            if (node.first_attribute()) {
                writeAttributes(out, node);
            }
            if (!firstChild && !*value) {
                out += "/>";
            } else {
                out += '>';
                if (*value) {
                    appendXmlEscapedText(out, value);
                }
                if (firstChild) {
                    node = firstChild;
                    continue;
                }
                writeEndTag(out, name);  // a leaf: its name is at hand
            }
        } else if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            appendXmlEscapedText(out, node.value());
        }
        // Done with `node`: close the elements it was the last child of, then go on to the next sibling.
        pugi::xml_node sibling = node.next_sibling();
        while (!sibling && (node = node.parent()) != element) {
            writeEndTag(out, localName(node.name()));
            sibling = node.next_sibling();
        }
        node = sibling;
    }
}
