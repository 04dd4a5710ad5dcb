/*
 * Makes a fresh CA with a server certificate for the loopback names, and loads PEM texts of that
 * kind into an OpenSSL context. Both certificates are built the same way: key, bare certificate,
 * issuer, extensions, and the signature last. Failures there throw through check(), whereas
 * useTlsIdentity() reports them by returning false. The CA's key is not part of the result and is
 * freed on return, so nothing more can be signed with it.
 */
#include "TlsIdentity.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

namespace {

template <typename T, void (*Free)(T*)> struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using CertPtr = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using BioPtr = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;

void check(bool ok, const char* what)
{
    if (!ok) {
        throw std::runtime_error(std::string("TLS identity: ") + what + " failed");
    }
}

KeyPtr newKey()
{
    KeyPtr key(EVP_EC_gen("P-256"));
    check(key != nullptr, "key generation");
    return key;
}

// The context tells OpenSSL which certificates to draw on: "hash" is computed from the public key
// of `cert`, and "keyid" is copied from the subject key identifier of `issuer`. Both must be in
// place before the call.
void addExtension(X509* cert, X509* issuer, int nid, const char* value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    check(ext != nullptr, "certificate extension");
    const int added = X509_add_ext(cert, ext, -1);
    // X509_add_ext() adds a copy, so this one is freed in either case, before check() can throw.
    X509_EXTENSION_free(ext);
    check(added == 1, "adding a certificate extension");
}

// A certificate for `key` named `commonName`, valid from an hour ago (clock skew) for 30 days.
CertPtr newCertificate(EVP_PKEY* key, const char* commonName)
{
    CertPtr cert(X509_new());
    check(cert != nullptr, "certificate allocation");
    // The field counts from zero: 2 means X.509 v3, the version that allows extensions.
    check(X509_set_version(cert.get(), 2) == 1, "certificate version");

    // Random, since the CA's name is the same in each run, and issuer and serial number together
    // must identify a certificate.
    unsigned char serial[16];
    check(RAND_bytes(serial, sizeof serial) == 1, "serial number");
    serial[0] &= 0x7f;  // positive
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    check(bn != nullptr && BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get())) != nullptr,
          "serial number");
    BN_free(bn);

    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60 * 60);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 30L * 24 * 60 * 60);
    check(X509_set_pubkey(cert.get(), key) == 1, "public key");

    X509_NAME* name = X509_get_subject_name(cert.get());
    check(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                                     reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0)
              == 1,
          "subject name");
    return cert;
}

// What `write` writes into a memory BIO: a PEM text.
template <typename Write> std::string pem(Write write)
{
    BioPtr bio(BIO_new(BIO_s_mem()));
    check(bio != nullptr && write(bio.get()) == 1, "PEM encoding");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    // The data belongs to the BIO and has no terminating zero, so it is copied by its size before
    // the BIO is freed.
    return std::string(data, size_t(size));
}

}  // namespace

TlsIdentity makeLoopbackTlsIdentity()
{
    KeyPtr caKey = newKey();
    CertPtr ca = newCertificate(caKey.get(), "campaign-sandbox loopback CA");
    check(X509_set_issuer_name(ca.get(), X509_get_subject_name(ca.get())) == 1, "issuer name");
    addExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
    addExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    addExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash");
    // Signed last, since the signature covers the issuer and the extensions; X509_sign() returns
    // the signature's length, hence the test for more than 0.
    check(X509_sign(ca.get(), caKey.get(), EVP_sha256()) > 0, "signing the CA");

    KeyPtr serverKey = newKey();
    CertPtr server = newCertificate(serverKey.get(), "localhost");
    check(X509_set_issuer_name(server.get(), X509_get_subject_name(ca.get())) == 1, "issuer name");
    addExtension(server.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE");
    addExtension(server.get(), ca.get(), NID_key_usage, "critical,digitalSignature,keyEncipherment");
    addExtension(server.get(), ca.get(), NID_ext_key_usage, "serverAuth");
    // Clients compare the host they connect to with these entries; the last one is "IP:" followed
    // by the address ::1.
    addExtension(server.get(), ca.get(), NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1,IP:::1");
    addExtension(server.get(), ca.get(), NID_authority_key_identifier, "keyid");
    check(X509_sign(server.get(), caKey.get(), EVP_sha256()) > 0, "signing the server certificate");

    const auto certificatePem = [](X509* cert) {
        return pem([cert](BIO* bio) { return PEM_write_bio_X509(bio, cert); });
    };
    const std::string keyPem = pem([&serverKey](BIO* bio) {
        return PEM_write_bio_PrivateKey(bio, serverKey.get(), nullptr, nullptr, 0, nullptr, nullptr);
    });
    return TlsIdentity{certificatePem(ca.get()), certificatePem(server.get()), keyPem};
}

bool useTlsIdentity(SSL_CTX& ctx, const TlsIdentity& identity)
{
    BioPtr certificates(BIO_new_mem_buf(identity.certPem.data(), int(identity.certPem.size())));
    BioPtr keyText(BIO_new_mem_buf(identity.keyPem.data(), int(identity.keyPem.size())));
    const CertPtr certificate(PEM_read_bio_X509(certificates.get(), nullptr, nullptr, nullptr));
    const KeyPtr key(PEM_read_bio_PrivateKey(keyText.get(), nullptr, nullptr, nullptr));
    // The context takes references of its own, so the local pointers may be freed on return. The
    // last call refuses a key that does not belong to the certificate.
    bool ok = certificate && key && SSL_CTX_use_certificate(&ctx, certificate.get()) == 1
              && SSL_CTX_use_PrivateKey(&ctx, key.get()) == 1 && SSL_CTX_check_private_key(&ctx) == 1;
    // Reading goes on where the first certificate ended, so the rest of certPem becomes the chain,
    // in its order.
    while (X509* chained = ok ? PEM_read_bio_X509(certificates.get(), nullptr, nullptr, nullptr) : nullptr) {
        ok = SSL_CTX_add0_chain_cert(&ctx, chained) == 1;  // takes ownership
    }
    // OpenSSL keeps errors in a queue per thread, where a leftover could make a later TLS call
    // look failed.
    ERR_clear_error();  // the chain ends with a "no start line" error
    return ok;
}
