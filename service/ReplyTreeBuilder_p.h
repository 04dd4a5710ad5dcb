#pragma once

#include "ReplyTree_p.h"
#include "StrictXmlReader.h"

#include <array>
#include <cstdint>
#include <map>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// Makes a ReplyTree of what a StrictXmlReader reads, element by element as the reply arrives.
class ReplyTreeBuilder : public XmlContentHandler {
public:
    // Empties `tree` and fills it from then on; `tree` must outlive the builder.
    explicit ReplyTreeBuilder(ReplyTree& tree);
    // Makes room for the tree of a document of `bytes` bytes, so that it is not copied as it grows.
    void expect(std::size_t bytes);

    void startElement(const char* prefix, const char* localName, const Attribute* attributes,
                      std::size_t attributeCount) override;
    void endElement() override;
    void characters(std::string_view utf8, bool cdata) override;

private:
    using Node = ReplyTree::Node;
    struct OpenElement {
        Node node;
        bool hasChildElement = false;
    };

    std::uint32_t elementName(const char* localName);
    std::uint32_t attributeName(const char* prefix, const char* localName);
    std::uint32_t addName(std::string_view qualifiedName, ReplyTree::Prefix prefix);
    // Ends the run of character data being read; one of blanks only goes unless `keepBlanks`.
    void endRun(bool keepBlanks);

    ReplyTree& m_tree;
    std::vector<OpenElement> m_open;  // the document, then each element open at this point
    // The run of character data being read since the last tag: the node it belongs to (none between
    // runs), whether it is blanks only, and whether it has a CDATA section.
    Node m_run = ReplyTree::none;
    bool m_runBlank = true;
    bool m_runCdata = false;
    // Each name once, by the address the reader gives it at (the same for the same name): the element's
    // local name as read, the attribute's prefix and local name. The last element names looked up are
    // remembered by address in front of the map, which each element would otherwise hash its way into.
    struct RecentName {
        const char* address = nullptr;
        std::uint32_t name = 0;
    };
    std::array<RecentName, 64> m_recentElementNames{};
    std::unordered_map<const char*, std::uint32_t> m_elementNames;
    std::map<std::pair<const char*, const char*>, std::uint32_t> m_attributeNames;
};
