#pragma once

#include "BundledSandbox.h"

#include <QProcess>

// The running sandbox of a BundledSandbox, and how a start that failed is told.
struct BundledSandbox::Private {
    QProcess process;
    ServiceBaseUri serviceBaseUri;
    QList<QSslCertificate> caCertificates;

    // SIGTERM, up to 5 s to end, then SIGKILL; nothing when it is not running.
    void stop();
    // Stops it and throws BundledSandboxError "the sandbox 'PROGRAM' did not start: WHY".
    [[noreturn]] void fail(const QString& program, const QString& why);
    // The first line the sandbox wrote on stderr, else `otherwise`.
    QString firstErrorLine(const QString& otherwise);
    // "it ended with exit status N", or "it was ended by a signal".
    QString howItEnded() const;
};
