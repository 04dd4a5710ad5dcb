#include "ReplyTreeBuilder_p.h"

#include "ReplyElements_p.h"
#include "StrictXml.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

bool isNamespaceDeclaration(const char* name)
{
    return std::strncmp(name, "xmlns", 5) == 0 && (name[5] == '\0' || name[5] == ':');
}

}  // namespace

std::size_t ReplyTreeBuilder::NameHash::operator()(std::string_view name) const
{
    std::uint64_t hash = 0xcbf29ce484222325u ^ name.size();
    for (const char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
    }
    return std::size_t(hash);
}

ReplyTree ReplyTreeBuilder::build(const pugi::xml_document& document)
{
    m_tree.clear();
    m_open.assign(1, {ReplyTree::document});
    m_textNode = ReplyTree::none;
    m_elementNames.clear();  // they point into the last document
    m_attributeNames.clear();
    m_recentNames.fill({});
    // A node, then its children in turn; once the last child is done, its parent's end.
    const pugi::xml_node root = document.document_element();
    pugi::xml_node node = root;
    while (node) {
        if (node.type() == pugi::node_element) {
            startElement(node);
            if (const pugi::xml_node child = node.first_child()) {
                node = child;
                continue;
            }
            endElement();
        } else if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            addText(node.value());
        }
        while (node != root && !node.next_sibling()) {
            node = node.parent();
            endElement();
        }
        node = node == root ? pugi::xml_node() : node.next_sibling();
    }
    m_tree.m_nodes[ReplyTree::document].end = Node(m_tree.m_nodes.size());
    return std::move(m_tree);
}

void ReplyTreeBuilder::startElement(pugi::xml_node element)
{
    auto& nodes = m_tree.m_nodes;
    auto& texts = m_tree.m_texts;
    m_textNode = ReplyTree::none;
    m_open.back().hasChildElement = true;
    const Node added = Node(nodes.size());
    nodes.push_back({elementName(element.name()), 0, 0, 0});
    for (pugi::xml_attribute attribute = element.first_attribute(); attribute;
         attribute = attribute.next_attribute()) {
        if (isNamespaceDeclaration(attribute.name())) {
            continue;  // never written back, and a reply may declare a namespace for each of its entries
        }
        const char* const value = attribute.value();
        const std::size_t length = std::strlen(value);
        nodes.push_back({std::uint32_t(ReplyTree::Kind::Attribute) | attributeName(attribute.name()),
                         Node(nodes.size() + 1), std::uint32_t(texts.size()), std::uint32_t(length)});
        texts.append(value, length);
    }
    nodes[added].text = std::uint32_t(texts.size());
    m_open.push_back({added});
    addText(leadingText(element));
}

void ReplyTreeBuilder::addText(const char* text)
{
    const std::size_t length = std::strlen(text);
    if (length == 0) {
        return;
    }
    auto& nodes = m_tree.m_nodes;
    // Before its first child element an element's texts are its own, one after the other; after one, they
    // make a text node. Either way they stand at the end of the texts, so that the next one joins them.
    Node owner = m_textNode;
    if (owner == ReplyTree::none && !m_open.back().hasChildElement) {
        owner = m_open.back().node;
    } else if (owner == ReplyTree::none) {
        owner = Node(nodes.size());
        nodes.push_back(
            {std::uint32_t(ReplyTree::Kind::Text), owner + 1, std::uint32_t(m_tree.m_texts.size()), 0});
        m_textNode = owner;
    }
    m_tree.m_texts.append(text, length);
    nodes[owner].length += std::uint32_t(length);
}

void ReplyTreeBuilder::endElement()
{
    m_tree.m_nodes[m_open.back().node].end = Node(m_tree.m_nodes.size());
    m_open.pop_back();
    m_textNode = ReplyTree::none;
}

std::uint32_t ReplyTreeBuilder::elementName(const char* qualifiedName)
{
    // By the local name: a reply may give each entry a prefix of its own (ns1, ns2, ...). The names met last
    // are looked up first, by their first bytes (taking in a listing of 10,000 campaigns, bench_listing_parse
    // listingTakeReply/OneLine/10000: 20.7 ms against 26.9 ms with the map alone; bench/README.md).
    const std::string_view local = localName(qualifiedName);
    std::uint64_t head = 0;
    std::memcpy(&head, local.data(), std::min(local.size(), sizeof head));
    RecentName& recent = m_recentNames[((head ^ local.size()) * 0x9E3779B97F4A7C15u) >> 56];
    const bool same = recent.head == head && recent.text.size() == local.size()
                      && (local.size() <= sizeof head
                          || std::memcmp(recent.text.data() + sizeof head, local.data() + sizeof head,
                                         local.size() - sizeof head)
                                 == 0);
    if (!same) {
        const auto [entry, added] = m_elementNames.try_emplace(local, 0);
        if (added) {
            entry->second = addName(local);
        }
        recent = {head, local, entry->second};
    }
    return recent.name;
}

std::uint32_t ReplyTreeBuilder::attributeName(const char* qualifiedName)
{
    const auto [entry, added] = m_attributeNames.try_emplace(qualifiedName, 0);
    if (added) {
        entry->second = addName(qualifiedName);
        // See ReplyTree::Name::written; namespace declarations ("xmlns", "xmlns:p") never come here.
        ReplyTree::Name& name = m_tree.m_names[entry->second];
        const std::string_view qualified(qualifiedName);
        const bool prefixed = name.local.size() != qualified.size();
        const bool xmlPrefix = qualified.size() == name.local.size() + 4 && qualified.substr(0, 4) == "xml:";
        name.written = !prefixed || xmlPrefix ? std::string(qualified) : std::string();
    }
    return entry->second;
}

std::uint32_t ReplyTreeBuilder::addName(std::string_view qualified)
{
    const std::string_view local = localName(qualified.data());
    ReplyTree::Name& name = m_tree.m_names.emplace_back();
    name.local = local;
    name.localUtf16 = QString::fromUtf8(local.data(), qsizetype(local.size()));
    name.written = local;
    name.isNcName = isXmlNcName(local);
    return std::uint32_t(m_tree.m_names.size() - 1);
}
