#include "ReplyDocument_p.h"

#include "ReplyReader_p.h"
#include "SoapFault.h"
#include "StrictXml.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

bool isAscii(std::string_view text)
{
    // Eight bytes at a time: a byte beyond ASCII has its top bit set.
    std::uint64_t allBits = 0;
    size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + at, sizeof word);
        allBits |= word;
    }
    for (; at < text.size(); ++at) {
        allBits |= static_cast<unsigned char>(text[at]);
    }
    return (allBits & 0x8080808080808080u) == 0;
}

// Reply texts are nearly always ASCII, which Qt widens faster as Latin-1 than it decodes UTF-8.
QString textFromUtf8(std::string_view utf8)
{
    return isAscii(utf8) ? QString::fromLatin1(utf8.data(), qsizetype(utf8.size()))
                         : QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

void requireWellFormed(std::string_view markup)
{
    if (const std::optional<XmlProblem> problem = xmlContentProblem(markup)) {
        throw SoapFault(QStringLiteral("The markup of the selected element is not well-formed XML: %1 "
                                       "(line %2, column %3 of that markup)")
                            .arg(QString::fromStdString(problem->reason))
                            .arg(problem->line)
                            .arg(problem->column));
    }
}

// The text of a SOAP Fault in `tree`: its faultcode and faultstring, or empty when it holds none.
QString faultText(const ReplyTree& tree)
{
    const ReplyTree::Node envelope = tree.firstChildElement(ReplyTree::document);
    const ReplyTree::Node fault =
        tree.childNamed(tree.childNamed(envelope, std::string_view("Body")), std::string_view("Fault"));
    if (fault == ReplyTree::none) {
        return {};
    }
    const auto childText = [&tree, fault](std::string_view name) {
        const ReplyTree::Node child = tree.childNamed(fault, name);
        return child == ReplyTree::none ? QString() : textFromUtf8(tree.text(child));
    };
    const QString code = childText("faultcode");
    const QString text = childText("faultstring");
    if (code.isEmpty() && text.isEmpty()) {
        return QStringLiteral("The service answered with a SOAP Fault that gives no reason");
    }
    return code.isEmpty() || text.isEmpty() ? code + text : code + QLatin1String(": ") + text;
}

}  // namespace

void ReplyDocument::clear()
{
    m_selection = ReplyTree::none;
    m_walker.reset();
    m_tree.clear();
}

void ReplyDocument::take(ReplyReader& reader, int httpStatus, const QString& reasonPhrase)
{
    clear();
    QString notSoap = reader.xmlProblem();
    if (notSoap.isEmpty()) {
        m_tree = reader.takeTree();
        notSoap = envelopeProblem();
    }
    // A SOAP Fault says most, whatever the status; then the status; then what is wrong with the body.
    QString failure = notSoap.isEmpty() ? faultText(m_tree) : QString();
    if (failure.isEmpty() && (httpStatus < 200 || httpStatus > 299)) {
        failure = QStringLiteral("HTTP %1 %2").arg(httpStatus).arg(reasonPhrase).trimmed();
    }
    if (failure.isEmpty()) {
        failure = notSoap;
    }
    if (!failure.isEmpty()) {
        clear();
        throw SoapFault(failure);
    }
}

QString ReplyDocument::envelopeProblem() const
{
    const ReplyTree::Node root = m_tree.firstChildElement(ReplyTree::document);
    if (m_tree.name(root).local != "Envelope" || m_tree.childNamed(root, std::string_view("Body")) == ReplyTree::none) {
        return QStringLiteral("The service's reply is not a SOAP envelope (its root element is <%1>)")
            .arg(QString::fromStdString(m_tree.name(root).local));
    }
    return {};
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
    // Markup given out must be fit to be sent back. The reader let through only XML's own characters, so
    // only a name can be at fault.
    if (!markup.namesValid) {
        requireWellFormed(markup.text);
    }
    return textFromUtf8(markup.text);
}
