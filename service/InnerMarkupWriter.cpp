#include "InnerMarkupWriter_p.h"

#include "XmlEscaping.h"

namespace {

// Whether an attribute of the same element before `attribute`, from `first` on, is written under the same
// name.
bool shadowedByEarlier(const ReplyTree& tree, ReplyTree::Node first, ReplyTree::Node attribute)
{
    for (ReplyTree::Node earlier = first; earlier < attribute; ++earlier) {
        if (tree.name(earlier).written == tree.name(attribute).written) {
            return true;
        }
    }
    return false;
}

}  // namespace

InnerMarkupWriter::Markup InnerMarkupWriter::write(const ReplyTree& tree, ReplyTree::Node element)
{
    // Its capacity stays: once warm, writing allocates nothing. Its own appends buy reading every field of
    // 10,000 campaigns (bench_listing_parse, listingOnly/Read/OneLine/10000) 9.2 ms against 13.3 ms with
    // std::string's (bench/README.md).
    m_buffer.clear();
    m_open.clear();
    Markup markup;
    appendXmlEscapedText(m_buffer, tree.text(element));
    const ReplyTree::Node end = tree.next(element);
    ReplyTree::Node node = tree.contentStart(element);
    while (node < end) {
        while (!m_open.empty() && tree.next(m_open.back()) <= node) {
            writeEndTag(tree.name(m_open.back()).local);
            m_open.pop_back();
        }
        if (tree.isText(node)) {
            appendXmlEscapedText(m_buffer, tree.text(node));
            ++node;
            continue;
        }
        const ReplyTree::Node content = tree.contentStart(node);
        writeStartTag(tree, node, content, markup);
        const std::string_view text = tree.text(node);
        if (content == tree.next(node) && text.empty()) {
            m_buffer += "/>";
        } else {
            m_buffer += '>';
            appendXmlEscapedText(m_buffer, text);
            if (content == tree.next(node)) {
                writeEndTag(tree.name(node).local);  // a leaf: its name is at hand
            } else {
                m_open.push_back(node);
            }
        }
        node = content;
    }
    while (!m_open.empty()) {
        writeEndTag(tree.name(m_open.back()).local);
        m_open.pop_back();
    }
    markup.text = m_buffer.text();
    return markup;
}

// "<name" and the attributes, which stand between the element and `content`.
void InnerMarkupWriter::writeStartTag(const ReplyTree& tree, ReplyTree::Node element, ReplyTree::Node content,
                                      Markup& markup)
{
    const ReplyTree::Name& name = tree.name(element);
    markup.namesValid = markup.namesValid && name.isNcName;
    m_buffer += '<';
    m_buffer += name.local;
    for (ReplyTree::Node attribute = element + 1; attribute < content; ++attribute) {
        const ReplyTree::Name& attributeName = tree.name(attribute);
        if (attributeName.written.empty() || shadowedByEarlier(tree, element + 1, attribute)) {
            continue;
        }
        markup.namesValid = markup.namesValid && attributeName.isNcName;
        m_buffer += ' ';
        m_buffer += attributeName.written;
        m_buffer += "=\"";
        appendXmlEscapedAttribute(m_buffer, tree.text(attribute));
        m_buffer += '"';
    }
}

void InnerMarkupWriter::writeEndTag(std::string_view name)
{
    m_buffer += "</";
    m_buffer += name;
    m_buffer += '>';
}
