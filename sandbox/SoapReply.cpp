/*
 * Writes a SOAP reply envelope into one string, for a result or for a fault. Either way
 * writeEnvelopeStart() comes first and leaves the Body open, so what is written next lands inside
 * it, and finish() completes the text. An object serves for one reply: startResponse() or
 * writeFault() once, then finish() once, which moves the text out.
 */
#include "SoapReply.h"

#include "Utf8Text.h"

SoapReply::SoapReply(std::string serviceNamespace, std::string requestId,
                     std::chrono::steady_clock::time_point received)
    : m_namespace(std::move(serviceNamespace))
    , m_requestId(std::move(requestId))
    , m_received(received)
{
}

XmlWriter& SoapReply::startResponse(std::string_view operation, std::int64_t operations)
{
    writeEnvelopeStart(operations);
    // A member and not a local, since the element is closed only after this method has returned.
    m_responseName = std::string(operation) + "Response";
    m_writer.start(m_responseName);
    m_writer.attribute("xmlns", "");
    return m_writer;
}

void SoapReply::writeFault(const ServiceFault& fault)
{
    writeEnvelopeStart(0);
    const bool internal = fault.code().number == Faults::InternalError.number;
    // Its texts may quote the request, which need not be UTF-8 that XML allows.
    const std::string message = shownText(fault.what());
    m_writer.start("soapenv:Fault");
    m_writer.element("faultcode", internal ? "soapenv:Server" : "soapenv:Server.userException");
    m_writer.element("faultstring", message);
    m_writer.start("detail");
    m_writer.startWithPrefix("ApiException", m_namespace);
    m_writer.element("code", std::to_string(fault.code().number));
    m_writer.element("message", message);
    m_writer.element("trigger", shownText(fault.trigger()));
}

std::string SoapReply::finish()
{
    m_writer.finish();
    m_text += '\n';
    return std::move(m_text);
}

void SoapReply::writeEnvelopeStart(std::int64_t operations)
{
    // Taken as the Header is written, so time spent on writing the Body does not count; fractions
    // are cut off, 2.9 ms giving 2.
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_received);
    const std::string figures[][2] = {{"responseTime", std::to_string(milliseconds.count())},
                                      {"operations", std::to_string(operations)},
                                      {"units", std::to_string(operations)},
                                      {"requestId", m_requestId}};
    // Goes straight into the string the writer appends to, so it has to come before the first
    // start().
    m_text += "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
    m_writer.start("soapenv:Envelope");
    m_writer.attribute("xmlns:soapenv", "http://schemas.xmlsoap.org/soap/envelope/");
    m_writer.attribute("xmlns:xsd", "http://www.w3.org/2001/XMLSchema");
    m_writer.attribute("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
    m_writer.start("soapenv:Header");
    for (const auto& [name, value] : figures) {
        m_writer.start(name);
        m_writer.attribute("soapenv:actor", "http://schemas.xmlsoap.org/soap/actor/next");
        m_writer.attribute("soapenv:mustUnderstand", "0");
        m_writer.attribute("xmlns", m_namespace);
        m_writer.text(value);
        // The name lives in the local array, so its element must be closed before this method
        // returns.
        m_writer.end();
    }
    m_writer.end();
    m_writer.start("soapenv:Body");
}
