#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>

// Writes the inner markup of `element`, as parsed with its first texts kept as element values: its value
// and child nodes written back as XML (UTF-8) with local names only (no prefixes, no namespace
// declarations), text and attribute values escaped. Of attributes that share a local name once their
// prefixes are gone, the first is kept, so the result stays well-formed. Walks the tree without recursion,
// so deep nesting cannot exhaust the stack.
//
// The markup is written into `room` and given as a view into it. The room only grows and is not cut to
// the markup's size, so that one room serves call after call without being cleared or filled again.
struct LocalNameMarkup {
    std::string_view text;
    bool prefixDropped = false;  // some name had a prefix, so its local name may be no XML name
};
LocalNameMarkup writeLocalNameInnerMarkup(std::string& room, pugi::xml_node element);
