#include "InnerMarkupWriter_p.h"

#include "ReplyElements_p.h"
#include "XmlText.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace {

// Bytes put straight into the caller's room, which only grows: writing a name or a tag costs a copy
// rather than a call, and a room kept from one markup to the next is not cleared or filled again.
class MarkupOut {
public:
    explicit MarkupOut(std::string& room)
        : m_room(room)
    {
    }

    void append(const char* text, std::ptrdiff_t length)
    {
        std::memcpy(reserve(size_t(length)), text, size_t(length));
    }
    void append(std::string_view text) { append(text.data(), std::ptrdiff_t(text.size())); }
    MarkupOut& operator+=(char c)
    {
        *reserve(1) = c;
        return *this;
    }
    MarkupOut& operator+=(const char* text)
    {
        append(text, std::ptrdiff_t(std::strlen(text)));
        return *this;
    }
    std::string_view written() const { return {m_room.data(), m_used}; }

    // The local name of `qualifiedName`, noting whether a prefix was dropped.
    std::string_view local(const char* qualifiedName)
    {
        const std::string_view name = localName(qualifiedName);
        m_prefixDropped |= name.data() != qualifiedName;
        return name;
    }
    bool prefixDropped() const { return m_prefixDropped; }

private:
    char* reserve(size_t length)
    {
        if (m_room.size() - m_used < length) {
            m_room.resize(std::max(2 * m_room.size(), m_used + length + 256));
        }
        char* const at = m_room.data() + m_used;
        m_used += length;
        return at;
    }

    std::string& m_room;
    size_t m_used = 0;
    bool m_prefixDropped = false;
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
        out += ' ';
        out.append(name);
        out += "=\"";
        appendXmlEscapedAttribute(out, attribute.value());
        out += '"';
    }
}

void writeEndTag(MarkupOut& out, std::string_view name)
{
    out += '<';
    out += '/';
    out.append(name);
    out += '>';
}

}  // namespace

LocalNameMarkup writeLocalNameInnerMarkup(std::string& room, pugi::xml_node element)
{
    MarkupOut out(room);
    if (*element.value()) {
        appendXmlEscapedText(out, element.value());
    }
    pugi::xml_node node = element.first_child();
    while (node) {
        if (node.type() == pugi::node_element) {
            const std::string_view name = out.local(node.name());
            const pugi::xml_node firstChild = node.first_child();
            const char* const value = node.value();  // its first text, kept as its value when parsed
            out += '<';
            out.append(name);
            if (node.first_attribute()) {
                writeAttributes(out, node);
            }
            if (!firstChild && !*value) {
                out += '/';
                out += '>';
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
    return {out.written(), out.prefixDropped()};
}
