#include "InnerMarkupWriter_p.h"

#include "ReplyElements_p.h"
#include "XmlEscaping.h"

#include <cstring>
#include <string>
#include <string_view>

namespace {

// The markup being written, and whether a name in it lost its prefix.
struct MarkupOut {
    std::string& text;
    bool prefixDropped = false;

    // The local name of `qualifiedName`, noting whether a prefix was dropped.
    std::string_view local(const char* qualifiedName)
    {
        const std::string_view name = localName(qualifiedName);
        prefixDropped |= name.data() != qualifiedName;
        return name;
    }
};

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

void writeAttributes(MarkupOut& out, pugi::xml_node element)
{
    for (const pugi::xml_attribute attribute : element.attributes()) {
        const std::string_view name = out.local(attribute.name());
        if (isNamespaceDeclaration(attribute.name()) || shadowedByEarlier(attribute, name)) {
            continue;
        }
        out.text += ' ';
        out.text += name;
        out.text += "=\"";
        appendXmlEscapedAttribute(out.text, attribute.value());
        out.text += '"';
    }
}

void writeEndTag(std::string& out, std::string_view name)
{
    out += "</";
    out += name;
    out += '>';
}

}  // namespace

InnerMarkupWriter::Markup InnerMarkupWriter::write(pugi::xml_node element)
{
    m_buffer.clear();  // its capacity stays: once warm, writing allocates nothing
    MarkupOut out{m_buffer};
    if (const char* const text = leadingText(element); *text) {
        appendXmlEscapedText(m_buffer, text);
    }
    pugi::xml_node node = element.first_child();
    while (node) {
        if (node.type() == pugi::node_element) {
            const std::string_view name = out.local(node.name());
            const pugi::xml_node firstChild = node.first_child();
            const char* const text = leadingText(node);
            m_buffer += '<';
            m_buffer += name;
            if (node.first_attribute()) {
                writeAttributes(out, node);
            }
            if (!firstChild && !*text) {
                m_buffer += "/>";
            } else {
                m_buffer += '>';
                if (*text) {
                    appendXmlEscapedText(m_buffer, text);
                }
                if (firstChild) {
                    node = firstChild;
                    continue;
                }
                writeEndTag(m_buffer, name);  // a leaf: its name is at hand
            }
        } else if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            appendXmlEscapedText(m_buffer, node.value());
        }
        // Done with `node`: close the elements it was the last child of, then go on to the next sibling.
        pugi::xml_node sibling = node.next_sibling();
        while (!sibling && (node = node.parent()) != element) {
            writeEndTag(m_buffer, localName(node.name()));
            sibling = node.next_sibling();
        }
        node = sibling;
    }
    return {m_buffer, out.prefixDropped};
}
