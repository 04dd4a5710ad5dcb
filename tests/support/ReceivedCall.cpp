/*
 * Parses a request body into a pugixml tree and answers questions about its operation element. The
 * constructor finds that element once, and the accessors walk its children, matching names by
 * their local part. Received and expected markup pass through the same parse options and the same
 * printer, so they can be compared as plain strings.
 */
#include "ReceivedCall.h"

#include "XmlNames.h"

#include <sstream>
#include <stdexcept>

namespace {

// Blanks are part of the texts under test, so whitespace-only text is kept.
constexpr unsigned parseOptions = pugi::parse_default | pugi::parse_ws_pcdata;

// Read as the service reads requests, by the one local-name rule (XmlNames.h).
QString localNameOf(const pugi::xml_node& node)
{
    const std::string_view local = localName(node.name());
    return QString::fromUtf8(local.data(), qsizetype(local.size()));
}

// Gives a null node when no element matches, and also when the parent is itself null, so lookups
// can be chained and checked once at the end.
pugi::xml_node childElement(const pugi::xml_node& parent, const QString& name)
{
    for (const pugi::xml_node child : parent.children()) {
        if (child.type() == pugi::node_element && localNameOf(child) == name) {
            return child;
        }
    }
    return {};
}

// Prints the children only, so the node's own tag, prefix and attributes stay out of the
// comparison. The raw format adds no indentation or line breaks that would look like content.
QString innerMarkup(const pugi::xml_node& node)
{
    std::ostringstream printed;
    for (const pugi::xml_node child : node.children()) {
        child.print(printed, "", pugi::format_raw);
    }
    return QString::fromStdString(printed.str());
}

}  // namespace

ReceivedCall::ReceivedCall(const std::string& body)
{
    // load_buffer() works on its own copy, so the body may go once this returns. The operation
    // node is a handle into the document and is valid only while the document lives.
    const pugi::xml_parse_result parsed = m_document.load_buffer(body.data(), body.size(), parseOptions);
    if (!parsed) {
        throw std::runtime_error(std::string("request body is not XML: ") + parsed.description());
    }
    // The root element's name is not checked. A missing Body gives a null node, whose search finds
    // nothing, so that case also ends in the throw below.
    const pugi::xml_node soapBody = childElement(m_document.document_element(), QStringLiteral("Body"));
    // Kept whitespace can make the first child a text node, so the search asks for an element.
    m_operation = soapBody.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
    if (!m_operation) {
        throw std::runtime_error("request body holds no operation element");
    }
}

QString ReceivedCall::operation() const
{
    return localNameOf(m_operation);
}

QStringList ReceivedCall::parameterNames() const
{
    QStringList names;
    for (const pugi::xml_node child : m_operation.children()) {
        if (child.type() == pugi::node_element) {
            names << localNameOf(child);
        }
    }
    return names;
}

QString ReceivedCall::parameter(const QString& name) const
{
    const pugi::xml_node parameter = childElement(m_operation, name);
    if (!parameter) {
        throw std::runtime_error("request has no parameter " + name.toStdString());
    }
    return innerMarkup(parameter);
}

// The wrapper gives the parser the single root it needs, so a fragment may be bare text or several
// sibling elements. Differences that parsing removes vanish: an empty element prints the same
// whether it was written with one tag or two.
QString canonicalMarkup(const QString& fragment)
{
    const std::string wrapped = "<fragment>" + fragment.toStdString() + "</fragment>";
    pugi::xml_document document;
    if (!document.load_buffer(wrapped.data(), wrapped.size(), parseOptions)) {
        throw std::runtime_error("expected fragment is not XML: " + fragment.toStdString());
    }
    return innerMarkup(document.document_element());
}
