#pragma once

#include "SampleCampaigns.h"
#include "SandboxServer.h"

#include <QList>
#include <QSslCertificate>
#include <QString>

#include <memory>
#include <thread>

// A sandbox served from a thread of the test on 127.0.0.1 and a free port, with a fresh loopback
// identity; stopped when destroyed.
class RunningSandbox {
public:
    // The account the tests' clients send (see testCredentials()).
    static Account testAccount();
    // Samples and the test account; change what a test needs before passing it on.
    static SandboxConfig defaultConfig();

    explicit RunningSandbox(SandboxConfig config = defaultConfig());
    ~RunningSandbox();
    RunningSandbox(const RunningSandbox&) = delete;
    RunningSandbox& operator=(const RunningSandbox&) = delete;

    QString baseUri() const { return QString::fromStdString(m_server->baseUri()); }
    QString endpoint() const { return baseUri() + QStringLiteral("/CampaignService"); }
    QList<QSslCertificate> caCertificates() const;
    const std::string& caPem() const { return m_caPem; }

private:
    std::string m_caPem;
    std::unique_ptr<SandboxServer> m_server;
    std::thread m_thread;
};
