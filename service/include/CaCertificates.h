#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>

// The CA certificates to trust in addition to the system's, read from a file the user names:
//
//   soap.addCaCertificates(loadCaFile(path));  // throws std::invalid_argument with a text for the user

// Every PEM certificate in the file at `path`, in file order. Throws std::invalid_argument naming the
// file when it cannot be read (also a folder) or holds no PEM certificate (also an empty file).
QList<QSslCertificate> loadCaFile(const QString& path);
