#include "SoapRequest.h"

#include "ServiceFault.h"
#include "StrictXml.h"
#include "Utf8Text.h"
#include "XmlElements.h"
#include "XmlNames.h"

#include <algorithm>

namespace {

// Gives the constructor's refusals one fault code and one opening. It does not return, so the code
// after a failed check can rely on what was tested.
[[noreturn]] void malformed(const std::string& why, const std::string& trigger)
{
    throw ServiceFault(Faults::MalformedRequest, "malformed request: " + why, trigger);
}

}  // namespace

SoapRequest::SoapRequest(std::string_view body)
{
    // The strict check first: the reading below lets through names, characters and references that XML
    // refuses. A document type declaration is refused before any of its declarations is read, so no
    // entity is ever expanded.
    bool doctype = false;
    if (const std::optional<XmlProblem> problem = xmlDocumentProblem(body, &doctype)) {
        if (doctype) {
            malformed("a SOAP message must not hold a document type declaration", "DOCTYPE");
        }
        const std::string where =
            "line " + std::to_string(problem->line) + ", column " + std::to_string(problem->column);
        malformed("not well-formed XML (" + problem->reason + " at " + where + ")", where);
    }
    const pugi::xml_parse_result parsed =
        m_document.load_buffer(body.data(), body.size(), requestParseOptions);
    if (!parsed) {
        malformed(std::string("not well-formed XML (") + parsed.description() + " at offset "
                      + std::to_string(parsed.offset) + ")",
                  "offset " + std::to_string(parsed.offset));
    }
    const pugi::xml_node envelope = m_document.document_element();
    if (localName(envelope.name()) != "Envelope") {
        malformed("the document is not a SOAP Envelope", shownText(localName(envelope.name()), 40));
    }
    const std::vector<pugi::xml_node> headers = childrenByLocalName(envelope, "Header");
    const std::vector<pugi::xml_node> bodies = childrenByLocalName(envelope, "Body");
    if (headers.size() > 1 || bodies.size() != 1) {
        malformed("a SOAP Envelope holds at most one Header and exactly one Body", "Body");
    }
    m_header = headers.empty() ? pugi::xml_node() : headers.front();
    for (const pugi::xml_node child : bodies.front().children()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        if (m_operation) {
            malformed("the SOAP Body holds more than one operation element",
                      shownText(localName(child.name()), 40));
        }
        m_operation = child;
    }
    if (!m_operation) {
        malformed("the SOAP Body holds no operation element", "Body");
    }
}

std::string_view SoapRequest::operationName() const
{
    return localName(m_operation.name());
}

pugi::xml_node SoapRequest::parameter(std::string_view name) const
{
    const std::vector<pugi::xml_node> elements = parameters(name);
    if (elements.size() > 1) {
        throw ServiceFault(Faults::RepeatedParameter,
                           std::string(operationName()) + ": the parameter " + std::string(name)
                               + " is given more than once",
                           std::string(name));
    }
    // parameters() throws rather than return an empty list, so there is a first one.
    return elements.front();
}

std::string SoapRequest::parameterText(std::string_view name) const
{
    return elementText(parameter(name));
}

std::vector<pugi::xml_node> SoapRequest::parameters(std::string_view name) const
{
    std::vector<pugi::xml_node> elements = childrenByLocalName(m_operation, name);
    const auto isDeclared = [this](std::string_view parameter) {
        return std::find(m_declared.begin(), m_declared.end(), parameter) != m_declared.end();
    };
    // None by name: the element at the parameter's place, unless it names another parameter.
    const auto position =
        std::size_t(std::find(m_declared.begin(), m_declared.end(), name) - m_declared.begin());
    std::size_t index = 0;
    for (pugi::xml_node child = m_operation.first_child(); child && elements.empty();
         child = child.next_sibling()) {
        if (child.type() == pugi::node_element && index++ == position
            && !isDeclared(localName(child.name()))) {
            elements = childrenByLocalName(m_operation, localName(child.name()));
        }
    }
    if (elements.empty()) {
        throw ServiceFault(Faults::MissingParameter,
                           std::string(operationName()) + ": missing parameter " + std::string(name),
                           std::string(name));
    }
    return elements;
}
