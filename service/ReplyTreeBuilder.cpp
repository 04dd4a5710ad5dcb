#include "ReplyTreeBuilder_p.h"

#include "StrictXml.h"

#include <algorithm>
#include <string>

namespace {

bool isBlank(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; });
}

}  // namespace

ReplyTreeBuilder::ReplyTreeBuilder(ReplyTree& tree)
    : m_tree(tree)
{
    m_tree.clear();
    m_open.push_back({ReplyTree::document});
}

void ReplyTreeBuilder::expect(std::size_t bytes)
{
    // A listing has an element for every 25 to 30 bytes of its reply, and texts of a fifth of them.
    m_tree.m_nodes.reserve(bytes / 24);
    m_tree.m_texts.reserve(bytes / 4);
}

void ReplyTreeBuilder::startElement(const char* prefix, const char* localName, const Attribute* attributes,
                                    std::size_t attributeCount)
{
    (void)prefix;  // elements are known by their local names
    endRun(false);
    m_open.back().hasChildElement = true;
    auto& nodes = m_tree.m_nodes;
    auto& texts = m_tree.m_texts;
    const Node element = Node(nodes.size());
    nodes.push_back({elementName(localName), 0, 0, 0});
    for (std::size_t i = 0; i < attributeCount; ++i) {
        const Attribute& attribute = attributes[i];
        const std::uint32_t name = attributeName(attribute.prefix, attribute.localName);
        nodes.push_back({std::uint32_t(ReplyTree::Kind::Attribute) | name, Node(nodes.size() + 1),
                         std::uint32_t(texts.size()), std::uint32_t(attribute.value.size())});
        texts += attribute.value;
    }
    nodes[element].text = std::uint32_t(texts.size());
    m_open.push_back({element});
}

void ReplyTreeBuilder::endElement()
{
    const OpenElement closed = m_open.back();
    endRun(!closed.hasChildElement);
    m_open.pop_back();
    m_tree.m_nodes[closed.node].end = Node(m_tree.m_nodes.size());
    m_tree.m_nodes[ReplyTree::document].end = Node(m_tree.m_nodes.size());
}

void ReplyTreeBuilder::characters(std::string_view utf8, bool cdata)
{
    auto& nodes = m_tree.m_nodes;
    auto& texts = m_tree.m_texts;
    if (m_run == ReplyTree::none) {
        const OpenElement& open = m_open.back();
        if (open.hasChildElement) {
            m_run = Node(nodes.size());
            nodes.push_back({std::uint32_t(ReplyTree::Kind::Text), Node(nodes.size() + 1),
                             std::uint32_t(texts.size()), 0});
        } else {
            m_run = open.node;  // its own text, which it starts with
        }
        m_runBlank = true;
        m_runCdata = false;
    }
    texts += utf8;
    nodes[m_run].length += std::uint32_t(utf8.size());
    m_runBlank = m_runBlank && isBlank(utf8);
    m_runCdata = m_runCdata || cdata;
}

void ReplyTreeBuilder::endRun(bool keepBlanks)
{
    if (m_run == ReplyTree::none) {
        return;
    }
    auto& nodes = m_tree.m_nodes;
    if (m_runBlank && !m_runCdata && !keepBlanks) {
        // The run is the last thing read: its text ends the buffer, and a text node of its own ends the nodes.
        m_tree.m_texts.resize(nodes[m_run].text);
        if (m_tree.isText(m_run)) {
            nodes.pop_back();
        } else {
            nodes[m_run].length = 0;
        }
    }
    m_run = ReplyTree::none;
}

std::uint32_t ReplyTreeBuilder::elementName(const char* localName)
{
    // The names of one document lie side by side: the address is mixed so that close ones fall apart.
    const std::uint64_t mixed = std::uint64_t(reinterpret_cast<std::uintptr_t>(localName)) * 0x9E3779B97F4A7C15u;
    RecentName& recent = m_recentElementNames[mixed >> 58];
    if (recent.address != localName) {
        const auto [entry, added] = m_elementNames.try_emplace(localName);
        if (added) {
            entry->second = addName(localName, ReplyTree::Prefix::None);
        }
        recent = {localName, entry->second};
    }
    return recent.name;
}

std::uint32_t ReplyTreeBuilder::attributeName(const char* prefix, const char* localName)
{
    const auto [entry, added] = m_attributeNames.try_emplace({prefix, localName});
    if (added) {
        const std::string_view prefixText = prefix ? prefix : "";
        const ReplyTree::Prefix kind = prefixText.empty()    ? ReplyTree::Prefix::None
                                       : prefixText == "xml" ? ReplyTree::Prefix::Xml
                                                             : ReplyTree::Prefix::Other;
        std::string qualified;
        qualified.append(prefixText).append(prefixText.empty() ? "" : ":").append(localName);
        entry->second = addName(qualified, kind);
    }
    return entry->second;
}

std::uint32_t ReplyTreeBuilder::addName(std::string_view qualifiedName, ReplyTree::Prefix prefix)
{
    // With the namespace rules not applied, a name that breaks them comes whole, colons and all.
    const std::size_t colon = qualifiedName.rfind(':');
    const std::string_view local =
        colon == std::string_view::npos ? qualifiedName : qualifiedName.substr(colon + 1);
    ReplyTree::Name& name = m_tree.m_names.emplace_back();
    name.local = local;
    name.localUtf16 = QString::fromUtf8(local.data(), qsizetype(local.size()));
    name.prefix = prefix;
    name.isNcName = isXmlNcName(local);
    return std::uint32_t(m_tree.m_names.size() - 1);
}
