/*
 * Checks that a CA file gives its certificates in file order and that an unusable file throws
 * std::invalid_argument. The fixture writes the contents into a temporary directory that goes away
 * with the test.
 */
#include "CaCertificates.h"

#include "TlsIdentity.h"

#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <stdexcept>

using ::testing::HasSubstr;

namespace {

class CaFile : public testing::Test {
protected:
    QString write(const QByteArray& contents)
    {
        const QString path = dir.filePath(QStringLiteral("ca.pem"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        // The file is closed on leaving this function, so its contents are on disk before the
        // caller loads them.
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(CaFile, GivesEveryCertificateItHolds)
{
    const TlsIdentity first = makeLoopbackTlsIdentity();
    const TlsIdentity second = makeLoopbackTlsIdentity();
    const QList<QSslCertificate> certificates =
        loadCaFile(write(QByteArray::fromStdString(first.caPem + second.caPem)));
    ASSERT_EQ(certificates.size(), 2);
    EXPECT_EQ(certificates[0], QSslCertificate(QByteArray::fromStdString(first.caPem)));
    EXPECT_EQ(certificates[1], QSslCertificate(QByteArray::fromStdString(second.caPem)));
}

TEST_F(CaFile, WithoutACertificateIsRefused)
{
    EXPECT_THROW(loadCaFile(write("not a certificate\n")), std::invalid_argument);
    EXPECT_THROW(loadCaFile(write(QByteArray())), std::invalid_argument);
}

TEST_F(CaFile, ThatCannotBeReadIsRefused)
{
    try {
        loadCaFile(dir.filePath(QStringLiteral("missing.pem")));
        ADD_FAILURE() << "a missing file was read";
    } catch (const std::invalid_argument& error) {
        // The message must name the file, so that the user can tell which one to correct.
        EXPECT_THAT(error.what(), HasSubstr("missing.pem"));
    }
    // A directory exists but cannot be read as a file.
    EXPECT_THROW(loadCaFile(dir.path()), std::invalid_argument);
}

}  // namespace
