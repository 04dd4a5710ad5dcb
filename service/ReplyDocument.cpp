#include "ReplyDocument.h"

#include "LocalNameMarkup.h"
#include "LocalNames.h"
#include "SoapFault.h"

namespace {

// A text that is an element's first child is kept as the element's value rather than as a node of its
// own, which halves the nodes of a listing.
constexpr unsigned parseOptions =
    pugi::parse_default | pugi::parse_doctype | pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata;

bool hasElementChild(pugi::xml_node node)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) {
            return true;
        }
    }
    return false;
}

// The text of an element without child elements: its value, then any further texts (CDATA).
QString ownText(pugi::xml_node element)
{
    QString text = QString::fromUtf8(element.value());
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        text += QString::fromUtf8(child.value());
    }
    return text;
}

}  // namespace

void ReplyDocument::clear()
{
    m_selection = {};
    m_walker.reset();
    m_document.reset();
    m_body.clear();
}

void ReplyDocument::take(QByteArray body, int httpStatus, const QString& reasonPhrase)
{
    clear();
    const QString notSoap = load(std::move(body));
    // A SOAP Fault says most, whatever the status; then the status; then what is wrong with the body.
    QString failure = notSoap.isEmpty() ? faultText() : QString();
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

QString ReplyDocument::load(QByteArray body)
{
    if (body.trimmed().isEmpty()) {
        return QStringLiteral("The service sent an empty reply");
    }
    m_body = std::move(body);
    const pugi::xml_parse_result parsed =
        m_document.load_buffer_inplace(m_body.data(), size_t(m_body.size()), parseOptions);
    if (!parsed) {
        return QStringLiteral("The service's reply is not XML: %1 at byte %2")
            .arg(QLatin1String(parsed.description()))
            .arg(parsed.offset);
    }
    for (pugi::xml_node node = m_document.first_child(); node; node = node.next_sibling()) {
        if (node.type() == pugi::node_doctype) {
            return QStringLiteral("The service's reply holds a DOCTYPE, which is refused");
        }
    }
    const pugi::xml_node root = m_document.document_element();
    if (!hasLocalName(root.name(), "Envelope") || !firstChildNamed(root, "Body")) {
        return QStringLiteral("The service's reply is not a SOAP envelope (its root element is <%1>)")
            .arg(QString::fromUtf8(root.name()));
    }
    return {};
}

QString ReplyDocument::faultText() const
{
    const pugi::xml_node fault =
        firstChildNamed(firstChildNamed(m_document.document_element(), "Body"), "Fault");
    if (!fault) {
        return {};
    }
    const QString code = ownText(firstChildNamed(fault, "faultcode"));
    const QString text = ownText(firstChildNamed(fault, "faultstring"));
    if (code.isEmpty() && text.isEmpty()) {
        return QStringLiteral("The service answered with a SOAP Fault that gives no reason");
    }
    return code.isEmpty() || text.isEmpty() ? code + text : code + QLatin1String(": ") + text;
}

void ReplyDocument::select(const QString& path)
{
    m_selection = {};  // stays so when find() throws
    m_selection = m_walker.find(m_document, path);
}

int ReplyDocument::selectedChildCount() const
{
    return m_selection ? m_walker.elementChildCount(m_selection) : 0;
}

QString ReplyDocument::selectedText() const
{
    if (!m_selection) {
        return {};
    }
    if (!hasElementChild(m_selection)) {
        return ownText(m_selection);
    }
    m_markup.clear();
    appendLocalNameInnerMarkup(m_markup, m_selection);
    return QString::fromUtf8(m_markup.data(), qsizetype(m_markup.size()));
}
