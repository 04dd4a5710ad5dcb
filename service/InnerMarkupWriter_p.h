#pragma once

#include "ReplyTree_p.h"

#include <string>
#include <string_view>
#include <vector>

// Writes the inner markup of a reply element: its text and child nodes written back as XML (UTF-8) with
// local names only (no prefixes, no namespace declarations), text and attribute values escaped. Of
// attributes that share a local name once their prefixes are gone, the first is kept, so the result stays
// well-formed. Walks the tree without recursion, so deep nesting cannot exhaust the stack.
class InnerMarkupWriter {
public:
    struct Markup {
        std::string_view text;  // valid until the next write()
        // Every name in it is an XML name. The reply's reader does not apply the namespace rules, so a
        // local name may be none (the "1" of "p:1"); otherwise the markup is well-formed as written, since
        // what the reader let through is XML's own characters and names.
        bool namesValid = true;
    };
    Markup write(const ReplyTree& tree, ReplyTree::Node element);

private:
    void writeStartTag(const ReplyTree& tree, ReplyTree::Node element, ReplyTree::Node content, Markup& markup);
    void writeEndTag(std::string_view name);

    std::string m_buffer;                // the last markup written; kept, so that its capacity serves the next
    std::vector<ReplyTree::Node> m_open;  // elements written whose end tags are still to come
};
