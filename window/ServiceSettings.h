#pragma once

#include "ServiceBaseUri.h"

#include <QList>
#include <QSslCertificate>
#include <QString>

// How the window reaches the campaign service: what its SOAP component is configured with when the window
// is made, and keeps for the window's life.
//
//   ServiceSettings settings;
//   settings.serviceBaseUri = ServiceBaseUri(uri);
//   settings.caCertificates = loadCaFile(path);
//   Form1 window(settings);
struct ServiceSettings {
    ServiceBaseUri serviceBaseUri;  // the default service unless set
    // Trusted besides the system's; the service's certificate and host name are always verified.
    QList<QSslCertificate> caCertificates;
    // Words that end the fault of a certificate that is not trusted: how to trust a private CA. Empty adds
    // nothing.
    QString untrustedCertificateHint;
};
