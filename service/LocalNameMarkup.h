#pragma once

#include <pugixml.hpp>

#include <string>

// Appends to `out` the inner markup of `element` as parsed with its first texts kept as element
// values: its value and child nodes written back as XML (UTF-8) with local names only (no prefixes,
// no namespace declarations), text and attribute values escaped. Of attributes that share a local name
// once their prefixes are gone, the first is kept, so the result stays well-formed. Walks the tree
// without recursion, so deep nesting cannot exhaust the stack.
void appendLocalNameInnerMarkup(std::string& out, pugi::xml_node element);
