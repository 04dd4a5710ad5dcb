#include "StrictXmlReader.h"

#include <libxml/parser.h>
#include <libxml/globals.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

// The parser tells the encoding from a document's first four bytes, which go in with its context.
constexpr std::size_t encodingBytes = 4;

const char* name(const xmlChar* utf8)
{
    return reinterpret_cast<const char*>(utf8);  // from the parser's dictionary: one address for each name
}

std::string_view text(const xmlChar* begin, const xmlChar* end)
{
    return {reinterpret_cast<const char*>(begin), std::size_t(end - begin)};
}

}  // namespace

class StrictXmlReader::Private {
public:
    Private(XmlContentHandler& handler, Namespaces namespaces)
        : handler(handler)
        , namespaces(namespaces)
    {
    }

    ~Private()
    {
        if (context) {
            xmlFreeParserCtxt(context);
        }
    }

    void start(std::string_view head)
    {
        static const bool initialised = (xmlInitParser(), true);  // once, before any thread parses
        (void)initialised;
        xmlSAXHandler sax{};
        sax.initialized = XML_SAX2_MAGIC;
        sax.serror = onError;
        sax.internalSubset = onDoctype;
        sax.startElementNs = onStartElement;
        sax.endElementNs = onEndElement;
        sax.characters = onCharacters;
        sax.ignorableWhitespace = onCharacters;
        sax.cdataBlock = onCdata;
        const ReportingTo reporting(*this);
        context = xmlCreatePushParserCtxt(&sax, this, head.data(), int(head.size()), nullptr);
        if (!context) {
            problem = XmlProblem{"out of memory", 1, 1};
            return;
        }
        // References are replaced in attribute values as they are in text, rather than an "&" kept as "&#38;".
        // No entity can be declared, since a document type declaration stops the reading before any of it is
        // read: only the predefined entities and character references are ever replaced.
        xmlCtxtUseOptions(context, XML_PARSE_NOENT | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    }

    void parse(std::string_view piece, bool last)
    {
        // The parser holds what one call gives it at once, and refuses more than 10 MB of it as "huge input
        // lookup": a large piece goes in in parts.
        constexpr std::size_t largest = std::size_t(1) << 20;
        const ReportingTo reporting(*this);
        do {
            const std::size_t size = std::min(piece.size(), largest);
            // A parser that stops on its own, as on bytes that do not fit the document's encoding, says so
            // by its result alone.
            if (xmlParseChunk(context, piece.data(), int(size), last && size == piece.size()) != 0 && !problem) {
                const xmlParserInputPtr input = context->input;
                problem = XmlProblem{"not well-formed", input ? input->line : 1L, input ? input->col : 1L};
            }
            piece.remove_prefix(size);
        } while (!piece.empty() && !problem);
    }

    // Problems that the parser tells without its context, as an encoding's failure, come to this reader too
    // while it parses, rather than to the parser's default, which prints them: the handler is the thread's.
    class ReportingTo {
    public:
        explicit ReportingTo(Private& reader)
            : m_handler(xmlStructuredError)
            , m_context(xmlStructuredErrorContext)
        {
            xmlSetStructuredErrorFunc(&reader, onError);
        }
        ~ReportingTo() { xmlSetStructuredErrorFunc(m_context, m_handler); }
        ReportingTo(const ReportingTo&) = delete;
        ReportingTo& operator=(const ReportingTo&) = delete;

    private:
        const xmlStructuredErrorFunc m_handler;
        void* const m_context;
    };

    static void onError(void* data, xmlErrorPtr error)
    {
        auto& reader = *static_cast<Private*>(data);
        if (error->level < XML_ERR_ERROR || reader.problem || reader.ignored(*error)) {
            return;
        }
        std::string reason = error->message ? error->message : "not well-formed";
        for (char& c : reason) {
            c = c == '\n' ? ' ' : c;  // some messages go on with the bytes at fault on a line of their own
        }
        while (!reason.empty() && (reason.back() == ' ' || reason.back() == '.')) {
            reason.pop_back();
        }
        reader.problem = XmlProblem{std::move(reason), error->line, error->int2};
    }

    bool ignored(const xmlError& error) const
    {
        if (error.domain != XML_FROM_NAMESPACE) {
            return false;
        }
        return namespaces == Namespaces::Ignored
               || (namespaces == Namespaces::UndeclaredPrefixesAllowed
                   && error.code == XML_NS_ERR_UNDEFINED_NAMESPACE);
    }

    // Stops at the declaration itself: none of its markup declarations (entities above all) is read.
    static void onDoctype(void* data, const xmlChar*, const xmlChar*, const xmlChar*)
    {
        auto& reader = *static_cast<Private*>(data);
        reader.doctype = true;
        const xmlParserInputPtr input = reader.context->input;
        reader.problem = XmlProblem{"a document type declaration is not allowed", input ? input->line : 1L,
                                    input ? input->col : 1L};
        xmlStopParser(reader.context);
    }

    static void onStartElement(void* data, const xmlChar* localName, const xmlChar* prefix, const xmlChar*, int,
                               const xmlChar**, int attributeCount, int, const xmlChar** attributes)
    {
        auto& reader = *static_cast<Private*>(data);
        if (reader.problem) {
            return;
        }
        ++reader.depth;
        reader.attributes.clear();
        // Five pointers each: local name, prefix, namespace, and the value's start and end.
        for (int i = 0; i < attributeCount; ++i) {
            const xmlChar* const* attribute = attributes + 5 * i;
            reader.attributes.push_back({name(attribute[1]), name(attribute[0]), text(attribute[3], attribute[4])});
        }
        reader.handler.startElement(name(prefix), name(localName), reader.attributes.data(), reader.attributes.size());
    }

    static void onEndElement(void* data, const xmlChar*, const xmlChar*, const xmlChar*)
    {
        auto& reader = *static_cast<Private*>(data);
        if (reader.problem) {
            return;
        }
        reader.rootEnded = --reader.depth == 0;
        reader.handler.endElement();
    }

    static void onCharacters(void* data, const xmlChar* characters, int length)
    {
        auto& reader = *static_cast<Private*>(data);
        if (!reader.problem) {
            reader.handler.characters(text(characters, characters + length), false);
        }
    }

    static void onCdata(void* data, const xmlChar* characters, int length)
    {
        auto& reader = *static_cast<Private*>(data);
        if (!reader.problem) {
            reader.handler.characters(text(characters, characters + length), true);
        }
    }

    XmlContentHandler& handler;
    const Namespaces namespaces;
    xmlParserCtxtPtr context = nullptr;
    std::string head;  // the first bytes, until there are enough to start the parser with
    std::vector<XmlContentHandler::Attribute> attributes;
    std::optional<XmlProblem> problem;
    bool doctype = false;
    long depth = 0;        // of the elements open
    bool rootEnded = false;
    bool endedEarly = false;
};

StrictXmlReader::StrictXmlReader(XmlContentHandler& handler, Namespaces namespaces)
    : d(std::make_unique<Private>(handler, namespaces))
{
}

StrictXmlReader::~StrictXmlReader() = default;

void StrictXmlReader::read(std::string_view piece)
{
    if (d->problem) {
        return;
    }
    if (!d->context) {
        const std::size_t taken = std::min(piece.size(), encodingBytes - d->head.size());
        d->head.append(piece.substr(0, taken));
        piece.remove_prefix(taken);
        if (d->head.size() < encodingBytes) {
            return;
        }
        d->start(d->head);
    }
    if (!piece.empty() && !d->problem) {
        d->parse(piece, false);
    }
}

std::optional<XmlProblem> StrictXmlReader::finish()
{
    if (!d->problem && !d->context) {
        if (d->head.empty()) {
            d->problem = XmlProblem{"the document is empty", 1, 1};  // the parser's own text misleads
            return d->problem;
        }
        d->start(d->head);
    }
    if (!d->problem) {
        // All of it was fine as far as it went: if the root element is still open, what is wrong is that
        // the document stops here, whatever the parser's last words on it.
        d->endedEarly = !d->rootEnded;
        d->parse({}, true);
    }
    if (!d->problem && !d->context->wellFormed) {
        const xmlParserInputPtr input = d->context->input;
        d->problem = XmlProblem{"not well-formed", input ? input->line : 1L, input ? input->col : 1L};
    }
    return d->problem;
}

const std::optional<XmlProblem>& StrictXmlReader::problem() const
{
    return d->problem;
}

bool StrictXmlReader::endedEarly() const
{
    return d->endedEarly;
}

bool StrictXmlReader::doctypeFound() const
{
    return d->doctype;
}
