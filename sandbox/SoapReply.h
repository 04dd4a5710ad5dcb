#pragma once

#include "ServiceFault.h"
#include "XmlWriter.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

// A SOAP 1.1 reply envelope as the service wrote it, pretty-printed: a SOAP Header of four figures,
// each an element of the service's namespace with soapenv:actor and soapenv:mustUnderstand="0" (the
// milliseconds the service took before it wrote its answer; how many operations it performed, items
// listed, read, changed or added, 0 when it refused; the units charged, one an operation; and the
// request's id), then a Body that holds the response element or a Fault.
//
//   SoapReply reply(serviceNamespace, requestId, received);
//   XmlWriter& xml = reply.startResponse("getOptimizeAdServing", 1);   // Header, Body, response element
//   xml.startWithPrefix("getOptimizeAdServingReturn", serviceNamespace); ...
//   std::string envelope = reply.finish();
class SoapReply {
public:
    // `received`: when the request came, from which the response time counts.
    SoapReply(std::string serviceNamespace, std::string requestId,
              std::chrono::steady_clock::time_point received);
    SoapReply(const SoapReply&) = delete;
    SoapReply& operator=(const SoapReply&) = delete;

    // Room for a reply of about this size, for big listings.
    void reserve(std::size_t bytes) { m_text.reserve(bytes); }

    // Writes the envelope up to the Body's response element, <operationResponse xmlns="">, in no
    // namespace as the service had it, and gives the writer for what goes inside it. An element in the
    // service's namespace declares a prefix of its own (XmlWriter::startWithPrefix()).
    XmlWriter& startResponse(std::string_view operation, std::int64_t operations);
    // Writes the envelope with a SOAP Fault: faultcode soapenv:Server.userException (soapenv:Server when
    // the sandbox itself failed), the message as faultstring, and a detail holding an ApiException with
    // the fault's code, message and trigger.
    void writeFault(const ServiceFault& fault);

    // The finished envelope, as UTF-8 text with an XML declaration.
    std::string finish();

private:
    void writeEnvelopeStart(std::int64_t operations);

    std::string m_namespace;
    std::string m_requestId;
    std::chrono::steady_clock::time_point m_received;
    std::string m_responseName;  // kept for the writer, which holds names by reference
    std::string m_text;
    XmlWriter m_writer{m_text};
};
