#include "ReplyTree_p.h"

ReplyTree::ReplyTree()
{
    clear();
}

void ReplyTree::clear()
{
    // Fresh containers rather than emptied ones: what a large reply took is given back.
    m_nodes = {{std::uint32_t(Kind::Element), 1, 0, 0}};
    m_texts = {};
    m_names = {{}};  // the document's
}

ReplyTree::Node ReplyTree::contentStart(Node element) const
{
    Node node = element + 1;
    while (node < m_nodes[element].end && isAttribute(node)) {
        ++node;
    }
    return node;
}

ReplyTree::Node ReplyTree::nextElementFrom(Node from, Node end) const
{
    // Attributes stand before the content, so past them only texts lie between elements.
    for (Node node = from; node < end; node = m_nodes[node].end) {
        if (isElement(node)) {
            return node;
        }
    }
    return none;
}

ReplyTree::Node ReplyTree::childNamed(Node parent, QStringView local) const
{
    return childWhere(parent, [local](const Name& name) { return name.localUtf16 == local; });
}

ReplyTree::Node ReplyTree::childNamed(Node parent, std::string_view utf8Local) const
{
    return childWhere(parent, [utf8Local](const Name& name) { return name.local == utf8Local; });
}
