/*
 * Gives the entity for a character, or null when it stays as is; its cases must match the header's
 * bit masks, which appendEscaped() tests first.
 */
#include "XmlEscaping.h"

const char* XmlEscaping::entityFor(unsigned c, bool attribute)
{
    switch (c) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '\r':
        return "&#13;";
    case '"':
        return attribute ? "&quot;" : nullptr;
    case '\t':
        return attribute ? "&#9;" : nullptr;
    case '\n':
        return attribute ? "&#10;" : nullptr;
    default:
        return nullptr;
    }
}
