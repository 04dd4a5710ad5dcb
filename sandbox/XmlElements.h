#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <vector>

// Reading requests by local names, whatever prefixes and namespaces the sender used.

// An element's name without its prefix is localName(element.name()) (XmlNames.h), the SOAP client's rule
// for replies. A namespace-well-formed name holds at most one ":", and the strict check refuses a request
// with any other before it is read.

// The child elements with that local name, in document order.
std::vector<pugi::xml_node> childrenByLocalName(const pugi::xml_node& parent, std::string_view name);

// The text of an element that holds only text: its text and CDATA pieces joined, untrimmed. Throws
// ServiceFault naming the element when it holds an element, or a character that is not UTF-8 text
// that XML allows (such a text could not be written back into a reply).
std::string elementText(const pugi::xml_node& element);

// How the service parses every request: blanks that are an element's whole text are kept, no
// document type is read (so no entity can be declared).
constexpr unsigned requestParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;
