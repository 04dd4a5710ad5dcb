#pragma once

#include "StrictXml.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

// Reads one XML document piece by piece, as it arrives, to the rules of StrictXml.h, and hands its
// elements and character data to a handler as soon as they are read. The pieces may split the document
// anywhere, even inside a character; the handler sees the same calls for any split.
//
//   class Counter : public XmlContentHandler { ... };
//   Counter counter;
//   StrictXmlReader reader(counter, StrictXmlReader::Namespaces::Ignored);
//   for (const std::string_view piece : pieces) reader.read(piece);
//   if (const std::optional<XmlProblem> problem = reader.finish()) {
//       ... reader.endedEarly() ? "the document stops early" : problem->reason ...
//   }

// What a StrictXmlReader hands on. Texts are UTF-8 and valid only during the call, but for names: names
// (prefixes and local names, each ending in a NUL) are kept in one table for as long as the reader lives,
// each once, so that the same name always comes at the same address.
class XmlContentHandler {
public:
    struct Attribute {
        const char* prefix;  // null without one
        const char* localName;
        std::string_view value;  // with entities and character references replaced
    };

    virtual ~XmlContentHandler() = default;
    // An element's start tag; `prefix` is null without one. Namespace declarations are not among its
    // attributes. A name that breaks the namespace rules, where those are not checked, comes as a whole in
    // `localName`, colons and all.
    virtual void startElement(const char* prefix, const char* localName, const Attribute* attributes,
                              std::size_t attributeCount) = 0;
    virtual void endElement() = 0;
    // Character data, with entities and character references replaced, or the content of a CDATA section
    // (`cdata`); one run of text may come in several calls. Comments and processing instructions are
    // not handed on.
    virtual void characters(std::string_view utf8, bool cdata) = 0;
};

class StrictXmlReader {
public:
    // How the namespace rules are applied: all of them; all but the declaration of prefixes (for content
    // checked away from the element that declares them); or none, so that a document is judged as XML
    // 1.0 alone and its prefixes stand as parts of names.
    enum class Namespaces { Checked, UndeclaredPrefixesAllowed, Ignored };

    StrictXmlReader(XmlContentHandler& handler, Namespaces namespaces);
    ~StrictXmlReader();
    StrictXmlReader(const StrictXmlReader&) = delete;
    StrictXmlReader& operator=(const StrictXmlReader&) = delete;

    // Reads the next piece. Once the document has a problem, pieces are ignored and the handler is not
    // called any more.
    void read(std::string_view piece);
    // The document ends after the pieces read: checks what is left and gives its first problem, if any.
    // Call once; nothing can be read after it.
    std::optional<XmlProblem> finish();

    // The first problem found so far; a document that is fine so far but not complete has none.
    const std::optional<XmlProblem>& problem() const;
    // Whether the problem is that the document stops early: all that came was fine as far as the reader
    // could tell before finish(), and the root element had not ended. A parser fed in pieces may hold back
    // until the end a fault that it tells at once in a whole document, so that a broken document read in
    // pieces can also end up here; a document cut short always does.
    bool endedEarly() const;
    // Whether the problem is a document type declaration, which is refused before any of it is read.
    bool doctypeFound() const;

private:
    class Private;
    std::unique_ptr<Private> d;
};
