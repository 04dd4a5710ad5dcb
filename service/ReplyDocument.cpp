#include "ReplyDocument_p.h"

#include "FailureKind_p.h"
#include "ReplyElements_p.h"
#include "ReplyTreeBuilder_p.h"
#include "SoapFault.h"
#include "StrictXml.h"
#include "UserTexts_p.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// What one pass over a text finds: a byte beyond ASCII (its top bit set), and with `findControls` a byte
// below 0x20.
struct AsciiScan {
    bool ascii;
    bool control;
};

// Eight bytes at a time; a control byte is found by the borrow of subtracting 0x20 from each byte. Without
// `findControls` that look is not made: a reply's texts only need telling ASCII from UTF-8, and making it
// for them too cost their reading 4 % (bench/README.md).
template <bool findControls> AsciiScan scanAscii(std::string_view text)
{
    constexpr std::uint64_t ones = 0x0101010101010101u;
    constexpr std::uint64_t tops = 0x8080808080808080u;
    std::uint64_t allBits = 0;
    std::uint64_t controls = 0;
    size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + at, sizeof word);
        allBits |= word;
        if constexpr (findControls) {
            controls |= (word - 0x20 * ones) & ~word;
        }
    }
    bool control = (controls & tops) != 0;
    for (; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        allBits |= byte;
        control |= findControls && byte < 0x20;
    }
    return {(allBits & tops) == 0, control};
}

// Printable ASCII, tab, line feed and carriage return: characters that XML allows as they are.
bool isPlainAscii(std::string_view text)
{
    const AsciiScan scan = scanAscii<true>(text);
    if (!scan.ascii) {
        return false;
    }
    // A control byte makes the bytewise look tell blanks apart.
    if (scan.control) {
        for (const char c : text) {
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') {
                return false;
            }
        }
    }
    return true;
}

void requireWellFormed(std::string_view markup)
{
    if (const std::optional<XmlProblem> problem = xmlContentProblem(markup)) {
        throw SoapFault(UserTexts::markupNotWellFormed(QString::fromStdString(problem->reason), problem->line,
                                                       problem->column));
    }
}

// Reply texts are nearly always ASCII, which Qt widens faster as Latin-1 than it decodes UTF-8.
QString textFromUtf8(std::string_view utf8)
{
    return scanAscii<false>(utf8).ascii ? QString::fromLatin1(utf8.data(), qsizetype(utf8.size()))
                                        : QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// The text of an element without child elements: its leading text, then the texts among its children
// (CDATA sections, a text after one).
QString textOnlyContent(pugi::xml_node element)
{
    std::string text = leadingText(element);
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        text += child.value();
    }
    return textFromUtf8(text);
}

// What a fault's detail says: the code, message and trigger of the exception it holds (as children of the
// detail, or of an element in it), e.g. " (code 12, trigger \"abc\")"; empty when it has none of them. A
// message that only repeats the faultstring is left out.
QString detailText(pugi::xml_node detail, const QString& faultstring)
{
    for (pugi::xml_node holder = detail; holder;
         holder = holder == detail ? detail.first_child() : holder.next_sibling()) {
        if (holder.type() != pugi::node_element) {
            continue;
        }
        const QString code = textOnlyContent(firstChildNamed(holder, "code")).trimmed();
        const QString message = textOnlyContent(firstChildNamed(holder, "message")).trimmed();
        const QString trigger = textOnlyContent(firstChildNamed(holder, "trigger")).trimmed();
        const QString said =
            UserTexts::faultDetail(code, message == faultstring.trimmed() ? QString() : message, trigger);
        if (!said.isEmpty()) {
            return said;
        }
    }
    return {};
}

// Whether a failed parse of `body` ran into the end of the input: it gave up at the input's end, or nothing
// of the input after the point where it gave up ends a piece of markup (a document that is complete but
// malformed has at least the end tag of its root after that point), or the input stops before its root
// element although it starts as a document does. `firstByte` and `lastByte` are the body's first byte that
// is not a blank and its last byte, as they were before parsing, which changes the body.
bool endsEarly(const pugi::xml_parse_result& parsed, const QByteArray& body, char firstByte, char lastByte)
{
    // Plain text is no document at all; a declaration or a comment without a root element after it is one
    // that stopped.
    if (parsed.status == pugi::status_no_document_element) {
        return firstByte == '<';
    }
    const qsizetype after = qsizetype(parsed.offset) + 1;
    if (after >= body.size()) {
        return true;
    }
    return lastByte != '>' && !std::memchr(body.data() + after, '>', size_t(body.size() - 1 - after));
}

}  // namespace

void ReplyDocument::clear()
{
    m_selection = ReplyTree::none;
    m_walker.reset();
    m_tree.clear();
}

void ReplyDocument::take(QByteArray body, int httpStatus, const QString& reasonPhrase)
{
    clear();
    pugi::xml_document document;  // with `body`, only while the reply is taken in
    const QString notSoap = load(body, document);
    const bool success = httpStatus >= 200 && httpStatus <= 299;
    // A SOAP Fault says most, whatever the status; then the status; then what is wrong with the body. A
    // reply that could be read so far says what the service did.
    QString failure = notSoap.isEmpty() ? faultText(document) : QString();
    if (failure.isEmpty() && !success) {
        failure = UserTexts::statusLine(httpStatus, reasonPhrase);
    }
    if (!failure.isEmpty()) {
        throw SoapFault(failure);
    }
    if (!notSoap.isEmpty()) {
        throw SoapFault(notSoap, failureKind(RequestSent::Yes, httpStatus));
    }
    m_tree = ReplyTreeBuilder().build(document);
}

QString ReplyDocument::load(QByteArray& body, pugi::xml_document& document)
{
    const QByteArrayView trimmed = QByteArrayView(body).trimmed();  // a view: the body is not copied
    if (trimmed.isEmpty()) {
        return UserTexts::emptyReply();
    }
    const char firstByte = trimmed.front();
    const char lastByte = body.back();
    const pugi::xml_parse_result parsed =
        document.load_buffer_inplace(body.data(), size_t(body.size()), replyParseOptions);
    if (!parsed && endsEarly(parsed, body, firstByte, lastByte)) {
        return UserTexts::xmlReplyEndedEarly(body.size());
    }
    if (!parsed) {
        return UserTexts::replyNotXml(QLatin1String(parsed.description()), qint64(parsed.offset));
    }
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling()) {
        if (node.type() == pugi::node_doctype) {
            return UserTexts::replyWithDoctype();
        }
    }
    const pugi::xml_node root = document.document_element();
    if (!hasLocalName(root.name(), "Envelope") || !firstChildNamed(root, "Body")) {
        return UserTexts::notSoapEnvelope(QString::fromUtf8(root.name()));
    }
    return {};
}

QString ReplyDocument::faultText(const pugi::xml_document& document)
{
    const pugi::xml_node fault =
        firstChildNamed(firstChildNamed(document.document_element(), "Body"), "Fault");
    if (!fault) {
        return {};
    }
    const QString code = textOnlyContent(firstChildNamed(fault, "faultcode"));
    const QString text = textOnlyContent(firstChildNamed(fault, "faultstring"));
    return UserTexts::soapFault(code, text, detailText(firstChildNamed(fault, "detail"), text));
}

void ReplyDocument::select(const QString& path)
{
    m_selection = ReplyTree::none;  // stays so when find() throws
    m_selection = m_walker.find(m_tree, path);
}

int ReplyDocument::selectedChildCount()
{
    return m_selection == ReplyTree::none ? 0 : m_walker.elementChildCount(m_tree, m_selection);
}

QString ReplyDocument::selectedText()
{
    if (m_selection == ReplyTree::none) {
        return {};
    }
    // Texts stand only after child elements, so an element whose content is empty has none.
    if (m_tree.contentStart(m_selection) == m_tree.next(m_selection)) {
        return textFromUtf8(m_tree.text(m_selection));  // the usual case: its one text
    }
    const InnerMarkupWriter::Markup markup = m_markupWriter.write(m_tree, m_selection);
    // The reply's parser lets through names and characters that XML refuses, and markup given out must be
    // fit to be sent back. Written from the tree with XML names only, plain ASCII markup holds only allowed
    // characters; anything else gets the strict check.
    if (markup.namesValid && isPlainAscii(markup.text)) {
        return QString::fromLatin1(markup.text.data(), qsizetype(markup.text.size()));
    }
    requireWellFormed(markup.text);
    return textFromUtf8(markup.text);
}
