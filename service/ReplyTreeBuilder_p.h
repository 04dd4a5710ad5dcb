#pragma once

#include "ReplyTree_p.h"

#include <pugixml.hpp>

#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

// Makes the ReplyTree of a reply that pugixml has parsed (with replyParseOptions): the document's elements,
// attributes and texts copied into the tree's few arrays, so that the parsed document, which takes about
// twice the reply's bytes, and the reply itself can go once the tree is made.
//
//   ReplyTree tree = ReplyTreeBuilder().build(document);
class ReplyTreeBuilder {
public:
    // `document` must have a root element. Walks it without recursion, so deep nesting cannot exhaust the
    // stack.
    ReplyTree build(const pugi::xml_document& document);

private:
    using Node = ReplyTree::Node;

    void startElement(pugi::xml_node element);
    void addText(const char* text);  // to the element being filled, or to the text node after a child
    void endElement();
    std::uint32_t elementName(const char* qualifiedName);
    std::uint32_t attributeName(const char* qualifiedName);
    std::uint32_t addName(std::string_view qualified);

    // Names hashed as they are short: a few bytes at a time, without the standard hash's setup.
    struct NameHash {
        std::size_t operator()(std::string_view name) const;
    };
    // The element names met last, by their first eight bytes and length, in front of the map: a listing's
    // elements bear a dozen names, each hundreds of thousands of times.
    struct RecentName {
        std::uint64_t head = 0;
        std::string_view text;
        std::uint32_t name = 0;
    };

    struct OpenElement {
        Node node;
        bool hasChildElement = false;
    };

    ReplyTree m_tree;
    std::vector<OpenElement> m_open;    // the document, then the elements being filled, innermost last
    Node m_textNode = ReplyTree::none;  // the text node after the last child element closed, if any
    // Each name once, by its text as the parsed document holds it (which outlives the builder's use).
    std::array<RecentName, 256> m_recentNames{};
    std::unordered_map<std::string_view, std::uint32_t, NameHash> m_elementNames;
    std::unordered_map<std::string_view, std::uint32_t, NameHash> m_attributeNames;
};
