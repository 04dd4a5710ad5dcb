#pragma once

#include "SandboxServer.h"
#include "ServiceBaseUri.h"
#include "TlsIdentity.h"

#include <QList>
#include <QSslCertificate>

#include <thread>

// The sandbox service in this process, on a free loopback port, serving its sample campaigns to
// `account`; it stops when this goes.
class RunningSandbox {
public:
    explicit RunningSandbox(const Account& account);
    ~RunningSandbox();
    RunningSandbox(const RunningSandbox&) = delete;
    RunningSandbox& operator=(const RunningSandbox&) = delete;

    ServiceBaseUri serviceBaseUri() const;
    QList<QSslCertificate> caCertificates() const;

private:
    RunningSandbox(const Account& account, const TlsIdentity& identity);

    QList<QSslCertificate> m_caCertificates;
    SandboxServer m_server;
    std::thread m_serving;
};
