/*
 * Starts a sandbox and an HTTPS client that checks the sandbox's certificate against its own CA
 * file; post() then sends what envelope() and testHeader() put together from raw text.
 */
#include "SandboxWire.h"

#include <QUrl>

#include <fstream>

SandboxWire::SandboxWire(SandboxConfig config)
    : sandbox(std::move(config))
    , http("127.0.0.1", QUrl(sandbox.baseUri()).port())
{
    const std::string caFile = m_directory.filePath("ca.pem").toStdString();
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // the client is pointed to it.
    std::ofstream(caFile) << sandbox.caPem();
    http.set_ca_cert_path(caFile);
    http.enable_server_certificate_verification(true);
    http.set_read_timeout(20, 0);
}

httplib::Result SandboxWire::post(const std::string& envelope)
{
    return http.Post(servicePath, envelope, "text/xml; charset=utf-8");
}

std::string SandboxWire::envelope(const std::string& header, const std::string& body)
{
    return "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Header>" + header
           + "</s:Header><s:Body>" + body + "</s:Body></s:Envelope>";
}

std::string SandboxWire::testHeader()
{
    return "<email>tester@example.com</email><clientEmail>client@example.com</clientEmail>"
           "<password>s3cret &amp; &lt;pw&gt;</password><useragent>u</useragent><token>dev-token-123</token>";
}
