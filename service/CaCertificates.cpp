/*
 * Reads the PEM certificates of a CA file, turning both an unreadable file and one without
 * certificates into std::invalid_argument.
 */
#include "CaCertificates.h"

#include <QFile>

#include <stdexcept>

QList<QSslCertificate> loadCaFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::invalid_argument(
            QStringLiteral("cannot read the CA file '%1': %2").arg(path, file.errorString()).toStdString());
    }
    const QList<QSslCertificate> certificates = QSslCertificate::fromData(file.readAll(), QSsl::Pem);
    // fromData() reports no error: text without a certificate shows only as an empty list.
    if (certificates.isEmpty()) {
        throw std::invalid_argument(
            QStringLiteral("the CA file '%1' holds no PEM certificate").arg(path).toStdString());
    }
    return certificates;
}
