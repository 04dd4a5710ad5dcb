#include "SoapReply.h"

#include "Utf8Text.h"

namespace {

void startEnvelopeBody(std::string& text, XmlWriter& writer)
{
    text += "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
    writer.start("soap:Envelope", "xmlns:soap", "http://schemas.xmlsoap.org/soap/envelope/");
    writer.start("soap:Body");
}

}  // namespace

SoapReply::SoapReply(const std::string& responseName, const std::string& serviceNamespace)
    : m_responseElement("tns:" + responseName)
{
    startEnvelopeBody(m_text, m_writer);
    m_writer.start(m_responseElement, "xmlns:tns", serviceNamespace);
}

std::string SoapReply::finish()
{
    m_writer.finish();
    return std::move(m_text);
}

std::string faultEnvelope(const ServiceFault& fault)
{
    std::string text;
    XmlWriter writer(text);
    startEnvelopeBody(text, writer);
    writer.start("soap:Fault");
    writer.element("faultcode", fault.code() == ServiceFault::Code::Client ? "soap:Client" : "soap:Server");
    // Its texts may quote the request, which need not be UTF-8 that XML allows.
    writer.element("faultstring", shownText(fault.what()));
    writer.finish();
    return text;
}
