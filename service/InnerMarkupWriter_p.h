#pragma once

#include "ReplyTree_p.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

// Writes the inner markup of a reply element, as SoapClient::selectedText() gives it (SoapClient.h says
// which attributes it keeps): its text and child nodes written back as XML (UTF-8), each node under its
// ReplyTree::Name::written. Of attributes written under one name (a reply that is not well-formed), the
// first is kept. Walks the tree without recursion, so deep nesting cannot exhaust the stack.
class InnerMarkupWriter {
public:
    struct Markup {
        std::string_view text;  // valid until the next write()
        // Every name in it is an XML name. The reply's parser is lax about names, and a local name may be
        // none (the "1" of "p:1").
        bool namesValid = true;
    };
    Markup write(const ReplyTree& tree, ReplyTree::Node element);

private:
    // The markup as it is written: appends without the checks of std::string's own, of which a listing's
    // targeting texts take a dozen each.
    class Buffer {
    public:
        void clear() { m_size = 0; }
        void append(const char* text, std::size_t length)
        {
            if (m_size + length > m_bytes.size()) {
                m_bytes.resize(std::max(2 * m_bytes.size(), m_size + length));
            }
            std::memcpy(m_bytes.data() + m_size, text, length);
            m_size += length;
        }
        Buffer& operator+=(std::string_view text)
        {
            append(text.data(), text.size());
            return *this;
        }
        Buffer& operator+=(char c) { return *this += std::string_view(&c, 1); }
        std::string_view text() const { return {m_bytes.data(), m_size}; }

    private:
        std::string m_bytes;  // its size is the capacity, kept from one write to the next
        std::size_t m_size = 0;
    };

    void writeStartTag(const ReplyTree& tree, ReplyTree::Node element, ReplyTree::Node content,
                       Markup& markup);
    void writeEndTag(std::string_view name);

    Buffer m_buffer;                      // the last markup written
    std::vector<ReplyTree::Node> m_open;  // elements written whose end tags are still to come
};
