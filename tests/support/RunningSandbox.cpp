/*
 * Runs a SandboxServer on a thread of its own for the object's lifetime. The constructor sets
 * address, port and identity whatever the caller's config holds, and the destructor stops the
 * server before it joins the thread.
 */
#include "RunningSandbox.h"

#include "TlsIdentity.h"

Account RunningSandbox::testAccount()
{
    return {"tester@example.com", std::string("client@example.com"), "s3cret & <pw>", "dev-token-123"};
}

SandboxConfig RunningSandbox::defaultConfig()
{
    SandboxConfig config;
    config.account = testAccount();
    config.campaigns = sampleCampaigns();
    return config;
}

RunningSandbox::RunningSandbox(SandboxConfig config)
{
    config.address = "127.0.0.1";
    config.port = 0;
    config.identity = makeLoopbackTlsIdentity();
    // Copied before the config is moved into the server, because caCertificates() needs it later.
    m_caPem = config.identity.caPem;
    m_server = std::make_unique<SandboxServer>(std::move(config));
    m_thread = std::thread([this] { m_server->run(); });
}

RunningSandbox::~RunningSandbox()
{
    m_server->stop();
    m_thread.join();
}

QList<QSslCertificate> RunningSandbox::caCertificates() const
{
    return QSslCertificate::fromData(QByteArray::fromStdString(m_caPem), QSsl::Pem);
}
