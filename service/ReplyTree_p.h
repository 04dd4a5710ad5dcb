#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A reply's XML document as SoapClient keeps it: one flat array of nodes in document order (16 bytes each),
// the texts of all of them in one buffer, and each distinct name once. ReplyTreeBuilder makes it of the
// parsed reply, which then goes.
//
// Node 0 is the document; its one child is the root element. An element is followed by its attributes
// (namespace declarations left out: markup written back has local names only, and declares nothing), then
// by its content: the element's own text (all of its texts before its first child element) comes with the
// element, and the texts after one of its child elements make a node of their own. Comments and processing
// instructions are not kept; a CDATA section is text like any other. A text made only of blanks is kept only
// as an element's one content (see replyParseOptions), so an indented reply's line breaks are not.
class ReplyTree {
public:
    using Node = std::uint32_t;
    static constexpr Node document = 0;
    static constexpr Node none = 0;  // the document is no one's child, so 0 also stands for "no such node"

    struct Name {
        std::string local;  // UTF-8; what the qualified name has after its last ":"
        QString localUtf16;
        // The name inner markup writes: an element's local name; an attribute's name by the rule of
        // SoapClient::selectedText() (SoapClient.h), empty for one that the markup leaves out. A namespace
        // declaration is no attribute of the tree.
        std::string written;
        bool isNcName = false;  // `local` can stand as a name without prefix in XML
    };

    // The document alone, without elements.
    ReplyTree();
    void clear();

    bool isElement(Node node) const { return kind(node) == Kind::Element; }
    bool isText(Node node) const { return kind(node) == Kind::Text; }
    bool isAttribute(Node node) const { return kind(node) == Kind::Attribute; }
    // The node after `node` and its descendants: its next sibling, if it has one.
    Node next(Node node) const { return m_nodes[node].end; }
    // An element's first node after its attributes, which is next(element) when it has no child nodes.
    Node contentStart(Node element) const;
    // The element's local name, or the attribute's name.
    const Name& name(Node node) const { return m_names[m_nodes[node].name & nameMask]; }
    // An element's own text (its character data before its first child element), a text node's text, or an
    // attribute's value; UTF-8 with references replaced.
    std::string_view text(Node node) const
    {
        return {m_texts.data() + m_nodes[node].text, m_nodes[node].length};
    }

    // Child elements of `parent` in document order: first(), then after(child), each none at the end.
    Node firstChildElement(Node parent) const { return nextElementFrom(contentStart(parent), next(parent)); }
    Node nextChildElement(Node parent, Node child) const
    {
        return nextElementFrom(next(child), next(parent));
    }
    // The first child element of `parent` whose local name is `local`, or none.
    Node childNamed(Node parent, QStringView local) const;

private:
    friend class ReplyTreeBuilder;

    enum class Kind : std::uint32_t { Element = 0, Text = 1u << 30, Attribute = 2u << 30 };
    static constexpr std::uint32_t kindMask = 3u << 30;
    static constexpr std::uint32_t nameMask = ~kindMask;

    struct NodeData {
        std::uint32_t name;  // the kind, and the index of the name in m_names (elements and attributes)
        Node end;            // the node after its last descendant
        std::uint32_t text;  // where its text starts in m_texts
        std::uint32_t length;
    };

    Kind kind(Node node) const { return Kind(m_nodes[node].name & kindMask); }
    Node nextElementFrom(Node from, Node end) const;

    std::vector<NodeData> m_nodes;
    std::string m_texts;
    std::vector<Name> m_names;
};
