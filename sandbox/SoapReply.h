#pragma once

#include "ServiceFault.h"
#include "XmlWriter.h"

#include <string>

// A SOAP 1.1 reply envelope whose Body holds one response element in the service's namespace (prefix
// tns); the elements inside it have no namespace, as the service description says. Its content is
// written with an XmlWriter, so every text is escaped.
class SoapReply {
public:
    SoapReply(const std::string& responseName, const std::string& serviceNamespace);
    SoapReply(const SoapReply&) = delete;
    SoapReply& operator=(const SoapReply&) = delete;

    // Writes into the response element.
    XmlWriter& response() { return m_writer; }
    // Room for a reply of about this size, for big listings.
    void reserve(std::size_t bytes) { m_text.reserve(bytes); }
    // The finished envelope, as UTF-8 text with an XML declaration.
    std::string finish();

private:
    std::string m_responseElement;
    std::string m_text;
    XmlWriter m_writer{m_text};
};

// A SOAP 1.1 Fault envelope: faultcode soap:Client or soap:Server, faultstring the fault's text.
std::string faultEnvelope(const ServiceFault& fault);
