#pragma once

#include "BuildSOAPHeader.h"
#include "ServiceBaseUri.h"

#include <QList>
#include <QProcessEnvironment>
#include <QSslCertificate>

#include <memory>
#include <stdexcept>

// The campaign-sandbox program that comes with this one, run as the window's service for as long as
// this lives: on a free loopback port, with a fresh identity whose CA only this process gets to trust,
// serving `account`. It stops when this goes, and when this process dies in any way (it is sent SIGTERM
// then), so that no sandbox outlives the window.
//
//     const BundledSandbox sandbox(Form1::accountAtStart(), QProcessEnvironment::systemEnvironment());
//     settings.serviceBaseUri = sandbox.serviceBaseUri();
//     settings.caCertificates = sandbox.caCertificates();
class BundledSandbox {
public:
    // Starts the sandbox found beside this program (QCoreApplication::applicationDirPath()), else on
    // PATH, and waits up to 10 s for its base URI. From `environment`, SANDBOX_LATENCY_MS and
    // SANDBOX_CAMPAIGNS pass on as its --latency and --campaigns, which it checks itself. Throws
    // BundledSandboxError, one line for the user: no such program (naming where it was looked for), or
    // it did not start (with the first line it wrote on stderr, or how it ended), or it gave no base URI
    // in time. Needs a QCoreApplication; what the sandbox writes on stderr later reaches this process's.
    BundledSandbox(const AccountCredentials& account, const QProcessEnvironment& environment);
    // Sends SIGTERM and waits up to 5 s, then kills it.
    ~BundledSandbox();
    BundledSandbox(const BundledSandbox&) = delete;
    BundledSandbox& operator=(const BundledSandbox&) = delete;

    // The sandbox's base URI, with the real service's namespace (ServiceBaseUri::defaultUri), which it
    // answers in whatever its port.
    ServiceBaseUri serviceBaseUri() const;
    // The CA of its fresh identity, to trust besides the system's.
    QList<QSslCertificate> caCertificates() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Why the bundled sandbox cannot serve; what() is one line for the user.
class BundledSandboxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
