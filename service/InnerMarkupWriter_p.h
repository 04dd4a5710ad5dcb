#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>

// Writes the inner markup of a reply element: its leading text and child nodes written back as XML
// (UTF-8) with local names only (no prefixes, no namespace declarations), text and attribute values
// escaped. Of attributes that share a local name once their prefixes are gone, the first is kept, so the
// result stays well-formed. Walks the tree without recursion, so deep nesting cannot exhaust the stack.
class InnerMarkupWriter {
public:
    struct Markup {
        std::string_view text;       // valid until the next write()
        bool prefixDropped = false;  // some name had a prefix, so its local name may be no XML name
    };
    Markup write(pugi::xml_node element);

private:
    std::string m_buffer;  // the last markup written; kept, so that its capacity serves the next
};
