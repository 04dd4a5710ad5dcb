#include "SoapRequest.h"

#include "ServiceFault.h"
#include "StrictXml.h"
#include "XmlElements.h"

namespace {

[[noreturn]] void malformed(const std::string& why)
{
    throw ServiceFault::client("malformed request: " + why);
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
            malformed("a SOAP message must not hold a document type declaration");
        }
        malformed("not well-formed XML (" + problem->reason + " at line " + std::to_string(problem->line)
                  + ", column " + std::to_string(problem->column) + ")");
    }
    const pugi::xml_parse_result parsed =
        m_document.load_buffer(body.data(), body.size(), requestParseOptions);
    if (!parsed) {
        malformed(std::string("not well-formed XML (") + parsed.description() + " at offset "
                  + std::to_string(parsed.offset) + ")");
    }
    const pugi::xml_node envelope = m_document.document_element();
    if (localName(envelope) != "Envelope") {
        malformed("the document is not a SOAP Envelope");
    }
    if (countByLocalName(envelope, "Header") > 1 || countByLocalName(envelope, "Body") != 1) {
        malformed("a SOAP Envelope holds at most one Header and exactly one Body");
    }
    m_header = childByLocalName(envelope, "Header");
    const pugi::xml_node soapBody = childByLocalName(envelope, "Body");
    for (const pugi::xml_node child : soapBody.children()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        if (m_operation) {
            malformed("the SOAP Body holds more than one operation element");
        }
        m_operation = child;
    }
    if (!m_operation) {
        malformed("the SOAP Body holds no operation element");
    }
}

std::string_view SoapRequest::operationName() const
{
    return localName(m_operation);
}

void SoapRequest::missingParameter(std::string_view name) const
{
    throw ServiceFault::client(std::string(operationName()) + ": missing parameter " + std::string(name));
}

pugi::xml_node SoapRequest::parameter(std::string_view name) const
{
    const int count = countByLocalName(m_operation, name);
    if (count == 0) {
        missingParameter(name);
    }
    if (count > 1) {
        throw ServiceFault::client(std::string(operationName()) + ": the parameter " + std::string(name)
                                   + " is given more than once");
    }
    return childByLocalName(m_operation, name);
}

std::string SoapRequest::parameterText(std::string_view name) const
{
    return elementText(parameter(name));
}

std::vector<pugi::xml_node> SoapRequest::parameters(std::string_view name) const
{
    std::vector<pugi::xml_node> found;
    for (const pugi::xml_node child : m_operation.children()) {
        if (child.type() == pugi::node_element && localName(child) == name) {
            found.push_back(child);
        }
    }
    if (found.empty()) {
        missingParameter(name);
    }
    return found;
}
