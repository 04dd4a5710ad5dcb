#pragma once

#include <QString>

#include <pugixml.hpp>

// The inner markup of `element` as parsed with its first texts kept as element values: its value and
// child nodes written back as XML with local names only (no
// prefixes, no namespace declarations), text and attribute values escaped. Of attributes that share a
// local name once their prefixes are gone, the first is kept, so the result stays well-formed.
// Walks the tree without recursion, so deep nesting cannot exhaust the stack.
QString localNameInnerMarkup(pugi::xml_node element);
