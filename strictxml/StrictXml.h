#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The one set of well-formedness rules for XML that the client sends and reads back and that the
// sandbox takes in: XML 1.0, fifth edition (names, processing instruction targets, attribute names,
// character references, characters), as libxml2 checks it. Texts are UTF-8. No entity is ever
// expanded, nothing external is loaded, and a document type declaration is refused before any of it is
// read.
//
//   if (auto problem = xmlContentProblem("<a>1</a>b")) { ... problem->reason ... }

// Why a text is not well-formed, and where: line and column count from 1, in the text as given.
struct XmlProblem {
    std::string reason;
    long line = 1;
    long column = 1;
};

// Checks XML content: what may stand between an element's start and end tags (elements, text, CDATA,
// comments, processing instructions), several elements or none. Namespace prefixes need no
// declarations, since content is checked away from the element that declares them; every other
// namespace rule holds.
std::optional<XmlProblem> xmlContentProblem(std::string_view utf8);

// Checks a whole document (in any encoding its declaration or byte order mark names), namespaces
// included. `doctypeFound` tells a refused document type declaration from other problems.
std::optional<XmlProblem> xmlDocumentProblem(std::string_view document, bool* doctypeFound = nullptr);

// True when `utf8` can be an element name without a prefix (an NCName of the fifth edition).
bool isXmlNcName(std::string_view utf8);

// What readXmlElements() tells of each element, in document order. Offsets count bytes of the text read.
class XmlElementVisitor {
public:
    virtual ~XmlElementVisitor() = default;
    // `contentStart` is just past the start tag, or past an empty-element tag ("<a/>").
    virtual void startElement(std::string_view localName, std::size_t contentStart) = 0;
    // `contentEnd` is the end tag's "<"; `emptyTag` tells "<a/>", whose content end is its start.
    virtual void endElement(std::size_t contentEnd, bool emptyTag) = 0;
};

// Reads `utf8` (always taken as UTF-8, whatever a declaration says) as a document by the rules of
// xmlDocumentProblem(), except that namespace prefixes need no declarations, telling `visitor` of each
// element that the reader gets to. It stops at the first problem, which it returns.
std::optional<XmlProblem> readXmlElements(std::string_view utf8, XmlElementVisitor& visitor);
