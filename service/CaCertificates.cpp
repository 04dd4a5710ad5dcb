/*
 * Turns a PEM file into a non-empty certificate list, or throws std::invalid_argument with a user
 * text.
 */
#include "CaCertificates.h"

#include "UserTexts_p.h"

#include <QFile>

#include <stdexcept>

QList<QSslCertificate> loadCaFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::invalid_argument(UserTexts::caFileUnreadable(path, file.errorString()).toStdString());
    }
    const QList<QSslCertificate> certificates = QSslCertificate::fromData(file.readAll(), QSsl::Pem);
    // fromData() signals data without a usable certificate only by an empty list.
    if (certificates.isEmpty()) {
        throw std::invalid_argument(UserTexts::caFileWithoutCertificate(path).toStdString());
    }
    return certificates;
}
