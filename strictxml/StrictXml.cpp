#include "StrictXml.h"

#include "StrictXmlReader.h"

#include <algorithm>
#include <string>

namespace {

// Content is checked inside this element, so that text and several elements are allowed.
constexpr std::string_view wrapperStart = "<content>";
constexpr std::string_view wrapperEnd = "</content>";

// Counts the elements of a document and keeps the local name of the first.
class ElementCount : public XmlContentHandler {
public:
    void startElement(const char*, const char* localName, const Attribute*, std::size_t) override
    {
        if (elements++ == 0) {
            firstElement = localName;
        }
    }
    void endElement() override {}
    void characters(std::string_view, bool) override {}

    int elements = 0;
    std::string firstElement;
};

// The problem of `text` read as a whole document, if any.
std::optional<XmlProblem> wholeDocumentProblem(std::string_view text, StrictXmlReader::Namespaces namespaces,
                                               XmlContentHandler& handler, bool* doctypeFound = nullptr)
{
    StrictXmlReader reader(handler, namespaces);
    reader.read(text);
    std::optional<XmlProblem> problem = reader.finish();
    if (doctypeFound) {
        *doctypeFound = reader.doctypeFound();
    }
    return problem;
}

}  // namespace

std::optional<XmlProblem> xmlContentProblem(std::string_view utf8)
{
    std::string wrapped;
    wrapped.reserve(wrapperStart.size() + utf8.size() + wrapperEnd.size());
    wrapped.append(wrapperStart).append(utf8).append(wrapperEnd);
    ElementCount elements;
    std::optional<XmlProblem> problem =
        wholeDocumentProblem(wrapped, StrictXmlReader::Namespaces::UndeclaredPrefixesAllowed, elements);
    if (problem && problem->line == 1) {
        problem->column = std::max(1L, problem->column - long(wrapperStart.size()));
    }
    return problem;
}

std::optional<XmlProblem> xmlDocumentProblem(std::string_view document, bool* doctypeFound)
{
    ElementCount elements;
    return wholeDocumentProblem(document, StrictXmlReader::Namespaces::Checked, elements, doctypeFound);
}

bool isXmlNcName(std::string_view utf8)
{
    // The name stands as the one element of a document: the parser's own name rules then judge it, and
    // anything beyond the name (blanks, attributes, further markup, a prefix) shows as something more.
    std::string document;
    document.reserve(utf8.size() + 3);
    document.append("<").append(utf8).append("/>");
    ElementCount elements;
    return !wholeDocumentProblem(document, StrictXmlReader::Namespaces::Checked, elements)
           && elements.elements == 1 && elements.firstElement == utf8;
}
