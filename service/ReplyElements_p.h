#pragma once

#include "XmlNames.h"

#include <pugixml.hpp>

#include <string_view>

// How the reply's parsed tree is read: its layout, and its elements by local name.

// Replies are parsed with pugixml's defaults and: a DOCTYPE is parsed, so that it can be refused; a text
// made only of blanks is kept when it is an element's only child, so that texts come out untrimmed; and
// an element's first child, when it is a text, is kept as the element's value rather than as a node of
// its own, which halves the nodes of a listing. Read that text with leadingText(), never as a child.
constexpr unsigned replyParseOptions =
    pugi::parse_default | pugi::parse_doctype | pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata;

// The text that `element` starts with, before any child node, or "" when it starts with none. It is not
// among the element's children, which follow it: a CDATA section, a child element, a later text.
inline const char* leadingText(pugi::xml_node element)
{
    return element.value();
}

// Reply elements are matched by local name (XmlNames.h: the part after the last ":").
// Whether `qualifiedName`'s local name is `local` (which holds no ":").
inline bool hasLocalName(const char* qualifiedName, std::string_view local)
{
    return localName(qualifiedName) == local;
}
// The first child element of `node` with that local name, or a null node.
inline pugi::xml_node firstChildNamed(pugi::xml_node node, std::string_view local)
{
    // Only elements have names, so nothing else can match.
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (hasLocalName(child.name(), local)) {
            return child;
        }
    }
    return {};
}
