#include "ReplyTree_p.h"

#include <cstring>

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
    // One plain loop, and units compared only where the lengths match: a listing looks up eight names in
    // each of its entries.
    const Node end = m_nodes[parent].end;
    for (Node node = contentStart(parent); node < end; node = m_nodes[node].end) {
        const NodeData& data = m_nodes[node];
        if (Kind(data.name & kindMask) != Kind::Element) {
            continue;
        }
        const QString& name = m_names[data.name].localUtf16;
        if (name.size() == local.size()
            && std::memcmp(name.constData(), local.data(), std::size_t(local.size()) * 2) == 0) {
            return node;
        }
    }
    return none;
}
