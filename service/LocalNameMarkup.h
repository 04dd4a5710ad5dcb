#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>

// Writes into `room` the inner markup of `element` as parsed with its first texts kept as element
// values, and gives that markup (a view into `room`, whose size is not that of the markup: it only
// grows, so that one room serves call after call): its value and child nodes written back as XML (UTF-8) with
// local names only (no prefixes, no namespace declarations), text and attribute values escaped. Of attributes
// that share a local name once their prefixes are gone, the first is kept, so the result stays well-formed.
// Walks the tree without recursion, so deep nesting cannot exhaust the stack.
std::string_view writeLocalNameInnerMarkup(std::string& room, pugi::xml_node element);
