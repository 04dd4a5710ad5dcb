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

// The name an attribute is written with, or an empty one when it is left out. The markup carries local names
// and no namespace declarations, so it cannot carry an attribute's namespace either: written without its
// prefix, a prefixed attribute would become another one (xsi:type as type), and one whose local name is
// "xmlns" a namespace declaration. So an attribute without a prefix is kept, except xmlns; one with the
// prefix "xml" (xml:lang, xml:space) is kept as it stands, since XML binds that prefix without a
// declaration; every other prefixed one (xsi:type, xsi:nil, p:a, s:xmlns, xmlns:p) is left out.
std::string_view writtenName(const char* name)
{
    const std::string_view local = localName(name);
    if (local.data() == name) {
        return local == "xmlns" ? std::string_view() : local;
    }
    return std::strncmp(name, "xml:", 4) == 0 && local.data() == name + 4 ? std::string_view(name)
                                                                          : std::string_view();
}

// Whether an attribute before `attribute` on the same element is written under the same name, as only a
// reply that is not well-formed can have it.
bool shadowedByEarlier(pugi::xml_attribute attribute, std::string_view name)
{
    for (pugi::xml_attribute earlier = attribute.previous_attribute(); earlier;
         earlier = earlier.previous_attribute()) {
        if (writtenName(earlier.name()) == name) {
            return true;
        }
    }
    return false;
}

void writeAttributes(MarkupOut& out, pugi::xml_node element)
{
    for (const pugi::xml_attribute attribute : element.attributes()) {
        const std::string_view name = writtenName(attribute.name());
        if (name.empty() || shadowedByEarlier(attribute, name)) {
            continue;
        }
        // "xml:" kept: the name after it is the parser's, whose rules are lax, so it gets the strict check.
        out.prefixDropped |= name.size() != localName(attribute.name()).size();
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
