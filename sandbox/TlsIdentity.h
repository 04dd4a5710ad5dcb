#pragma once

#include <openssl/types.h>

#include <string>

// A certificate and key for serving HTTPS on loopback, made fresh at run time: a throw-away CA and a
// server certificate it signs for "localhost" and 127.0.0.1. Clients trust `caPem` (e.g. through the
// window's --ca-file); the server presents `certPem` with `keyPem`. All three are PEM texts.
struct TlsIdentity {
    std::string caPem;
    std::string certPem;
    std::string keyPem;
};

// Throws std::runtime_error when OpenSSL fails.
TlsIdentity makeLoopbackTlsIdentity();

// Makes `ctx` present the server certificate of `identity` (with any chain certificates that follow it
// in certPem) and its key; false when OpenSSL refuses them.
bool useTlsIdentity(SSL_CTX& ctx, const TlsIdentity& identity);
