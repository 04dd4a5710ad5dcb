#include "StrictXml.h"

#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// Content is checked inside this element, so that text and several elements are allowed.
constexpr std::string_view wrapperStart = "<content>";
constexpr std::string_view wrapperEnd = "</content>";

enum class Prefixes { MustBeDeclared, MayBeUndeclared };

// What one parse saw: its first error, a document type declaration, and its elements.
struct ParseState {
    xmlParserCtxtPtr context = nullptr;
    Prefixes prefixes = Prefixes::MustBeDeclared;
    std::optional<XmlProblem> problem;
    bool doctype = false;
    int elements = 0;
    std::string firstElement;        // local name
    bool firstElementPlain = false;  // no prefix, no attributes, no namespace declarations
    // Told of each element, with offsets into `text`.
    XmlElementVisitor* visitor = nullptr;
    std::string_view text;
    std::vector<std::size_t> openContent;  // where the content of each open element begins
};

// Where the parser stands in the text, in bytes: at a start tag's callback on its ">" (or the "/" of
// "/>"), at an end tag's just past its ">".
std::size_t parsedUpTo(const ParseState& state)
{
    const long consumed = xmlByteConsumed(state.context);
    return consumed < 0 ? 0 : std::min(std::size_t(consumed), state.text.size());
}

void onError(void* data, xmlErrorPtr error)
{
    auto& state = *static_cast<ParseState*>(data);
    if (error->level < XML_ERR_ERROR || state.problem) {
        return;
    }
    if (state.prefixes == Prefixes::MayBeUndeclared && error->domain == XML_FROM_NAMESPACE
        && error->code == XML_NS_ERR_UNDEFINED_NAMESPACE) {
        return;
    }
    std::string reason = error->message ? error->message : "not well-formed";
    for (char& c : reason) {
        c = c == '\n' ? ' ' : c;  // some messages go on with the bytes at fault on a line of their own
    }
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' ' || reason.back() == '.')) {
        reason.pop_back();
    }
    state.problem = XmlProblem{std::move(reason), error->line, error->int2};
}

// Stops at the declaration itself: none of its markup declarations (entities above all) is read.
void onDoctype(void* data, const xmlChar*, const xmlChar*, const xmlChar*)
{
    auto& state = *static_cast<ParseState*>(data);
    state.doctype = true;
    const xmlParserInputPtr input = state.context->input;
    state.problem = XmlProblem{"a document type declaration is not allowed", input ? input->line : 1L,
                               input ? input->col : 1L};
    xmlStopParser(state.context);
}

void onElement(void* data, const xmlChar* localName, const xmlChar* prefix, const xmlChar*, int namespaces,
               const xmlChar**, int attributes, int, const xmlChar**)
{
    auto& state = *static_cast<ParseState*>(data);
    if (state.elements++ == 0) {
        state.firstElement = reinterpret_cast<const char*>(localName);
        state.firstElementPlain = !prefix && namespaces == 0 && attributes == 0;
    }
    if (state.visitor && !state.problem) {
        const std::size_t close = state.text.find('>', parsedUpTo(state));
        const std::size_t contentStart = close == std::string_view::npos ? state.text.size() : close + 1;
        state.openContent.push_back(contentStart);
        state.visitor->startElement(reinterpret_cast<const char*>(localName), contentStart);
    }
}

void onElementEnd(void* data, const xmlChar*, const xmlChar*, const xmlChar*)
{
    auto& state = *static_cast<ParseState*>(data);
    if (!state.visitor || state.problem || state.openContent.empty()) {
        return;
    }
    const std::size_t contentStart = state.openContent.back();
    state.openContent.pop_back();
    const std::size_t end = parsedUpTo(state);
    // An empty-element tag ends where its content would begin; an end tag's "<" is the last "</" before
    // its end.
    const bool emptyTag = end == contentStart && contentStart >= 2 && state.text[contentStart - 2] == '/';
    const std::size_t endTag = end == 0 ? std::string_view::npos : state.text.rfind("</", end - 1);
    state.visitor->endElement(
        emptyTag || endTag == std::string_view::npos || endTag < contentStart ? contentStart : endTag,
        emptyTag);
}

// Problems that the parser tells without its context, as an encoding's failure, come to the parse while it
// runs, rather than to the parser's default handler, which prints them (the handler is the thread's).
class ReportingTo {
public:
    explicit ReportingTo(ParseState& state)
        : m_handler(xmlStructuredError)
        , m_context(xmlStructuredErrorContext)
    {
        xmlSetStructuredErrorFunc(&state, onError);
    }
    ~ReportingTo() { xmlSetStructuredErrorFunc(m_context, m_handler); }
    ReportingTo(const ReportingTo&) = delete;
    ReportingTo& operator=(const ReportingTo&) = delete;

private:
    const xmlStructuredErrorFunc m_handler;
    void* const m_context;
};

// One parse of `text` as a document, keeping nothing but what ParseState records.
void parse(std::string_view text, ParseState& state)
{
    static const bool initialised = (xmlInitParser(), true);  // once, before any thread parses
    (void)initialised;
    xmlSAXHandler handler{};
    handler.initialized = XML_SAX2_MAGIC;
    handler.serror = onError;
    handler.internalSubset = onDoctype;
    handler.startElementNs = onElement;
    handler.endElementNs = onElementEnd;
    if (text.empty()) {
        state.problem = XmlProblem{"the document is empty", 1, 1};  // the parser's own text misleads
        return;
    }
    if (text.size() > size_t(INT_MAX)) {
        state.problem = XmlProblem{"the text is too large to check", 1, 1};
        return;
    }
    // The first bytes go in with the context, which tells the encoding from them.
    const int start = int(std::min<size_t>(text.size(), 4));
    const ReportingTo reporting(state);
    state.context = xmlCreatePushParserCtxt(&handler, &state, text.data(), start, nullptr);
    if (!state.context) {
        state.problem = XmlProblem{"out of memory", 1, 1};
        return;
    }
    // A visitor reads UTF-8 by contract: offsets are bytes of the text as given.
    xmlCtxtUseOptions(state.context, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING
                                         | (state.visitor ? XML_PARSE_IGNORE_ENC : 0));
    // A parser that stops on its own, as on bytes that do not fit the encoding the document names, may say so
    // by its result alone: it then leaves the rest unread, which must not pass for a document that ended.
    const int stopped = xmlParseChunk(state.context, text.data() + start, int(text.size()) - start, 1);
    if (!state.problem && !state.doctype && (stopped != 0 || !state.context->wellFormed)) {
        state.problem = XmlProblem{"not well-formed", state.context->input ? state.context->input->line : 1,
                                   state.context->input ? state.context->input->col : 1};
    }
    xmlFreeParserCtxt(state.context);
    state.context = nullptr;
}

}  // namespace

std::optional<XmlProblem> xmlContentProblem(std::string_view utf8)
{
    std::string wrapped;
    wrapped.reserve(wrapperStart.size() + utf8.size() + wrapperEnd.size());
    wrapped.append(wrapperStart).append(utf8).append(wrapperEnd);
    ParseState state;
    state.prefixes = Prefixes::MayBeUndeclared;
    parse(wrapped, state);
    if (state.problem && state.problem->line == 1) {
        state.problem->column = std::max(1L, state.problem->column - long(wrapperStart.size()));
    }
    return state.problem;
}

std::optional<XmlProblem> xmlDocumentProblem(std::string_view document, bool* doctypeFound)
{
    ParseState state;
    parse(document, state);
    if (doctypeFound) {
        *doctypeFound = state.doctype;
    }
    return state.problem;
}

std::optional<XmlProblem> readXmlElements(std::string_view utf8, XmlElementVisitor& visitor)
{
    ParseState state;
    state.prefixes = Prefixes::MayBeUndeclared;
    state.visitor = &visitor;
    state.text = utf8;
    parse(utf8, state);
    return state.problem;
}

bool isXmlNcName(std::string_view utf8)
{
    // The name stands as the one element of a document: the parser's own name rules then judge it, and
    // anything beyond the name (blanks, attributes, further markup) shows as something more.
    std::string document;
    document.reserve(utf8.size() + 3);
    document.append("<").append(utf8).append("/>");
    ParseState state;
    parse(document, state);
    return !state.problem && state.elements == 1 && state.firstElementPlain && state.firstElement == utf8;
}
