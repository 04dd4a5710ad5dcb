/*
 * Runs a sandbox server on its own thread for the object's lifetime. The public constructor
 * delegates so that a single TLS identity supplies both the server's configuration and the CA
 * certificates handed to clients.
 */
#include "RunningSandbox.h"

#include "SampleCampaigns.h"

namespace {

SandboxConfig sampleConfig(const Account& account, const TlsIdentity& identity)
{
    SandboxConfig config;
    config.identity = identity;
    config.account = account;
    config.campaigns = sampleCampaigns();
    return config;
}

}  // namespace

RunningSandbox::RunningSandbox(const Account& account)
    : RunningSandbox(account, makeLoopbackTlsIdentity())
{
}

RunningSandbox::RunningSandbox(const Account& account, const TlsIdentity& identity)
    : m_caCertificates(QSslCertificate::fromData(QByteArray::fromStdString(identity.caPem), QSsl::Pem))
    , m_server(sampleConfig(account, identity))
    , m_serving([this] { m_server.run(); })
{
}

RunningSandbox::~RunningSandbox()
{
    // The join waits for run() to return, so stop() has to come first.
    m_server.stop();
    m_serving.join();
}

ServiceBaseUri RunningSandbox::serviceBaseUri() const
{
    return ServiceBaseUri(QString::fromStdString(m_server.baseUri()));
}

QList<QSslCertificate> RunningSandbox::caCertificates() const
{
    return m_caCertificates;
}
