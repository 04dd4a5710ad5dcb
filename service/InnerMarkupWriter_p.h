#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>

// Writes the inner markup of a reply element: its leading text and child nodes written back as XML
// (UTF-8) with local names only (no prefixes, no namespace declarations), text and attribute values
// escaped. Attributes without a prefix are kept, except xmlns, and those of the xml: prefix as they stand;
// every other prefixed one (xsi:type, p:a, xmlns:p) is left out, as its namespace cannot be carried. Of
// attributes written under one name (a reply that is not well-formed), the first is kept. Walks the tree
// without recursion, so deep nesting cannot exhaust the stack.
class InnerMarkupWriter {
public:
    struct Markup {
        std::string_view text;       // valid until the next write()
        bool prefixDropped = false;  // a name had a prefix (dropped, or xml: kept): it may be no XML name
    };
    Markup write(pugi::xml_node element);

private:
    std::string m_buffer;  // the last markup written; kept, so that its capacity serves the next
};
