/*
 * Compares a request's credentials with the account's by SHA-256 digest, the account's being
 * computed once in the constructor and the request's on each check. check() goes over one table
 * twice: the first pass counts elements, the second compares texts, and the first failure in
 * either ends it with a ServiceFault.
 */
#include "AccountCheck.h"

#include "ServiceFault.h"
#include "XmlElements.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <stdexcept>

AccountCheck::AccountCheck(const Account& account)
    : m_email(digest(account.email))
    , m_password(digest(account.password))
    , m_token(digest(account.token))
{
    if (account.clientEmail) {
        m_clientEmail = digest(*account.clientEmail);
    }
}

// Comparing fixed-length digests takes the same time whatever the texts and their lengths.
AccountCheck::Digest AccountCheck::digest(const std::string& text)
{
    Digest result{};
    unsigned int size = 0;
    // A digest counts only when the call reports success (1) and has filled all 32 bytes, so a
    // half-filled array never gets compared.
    if (EVP_Digest(text.data(), text.size(), result.data(), &size, EVP_sha256(), nullptr) != 1
        || size != result.size()) {
        throw std::runtime_error("credentials check: SHA-256 failed");
    }
    return result;
}

void AccountCheck::check(const pugi::xml_node& header) const
{
    // In the order they are checked; one without a digest may hold anything.
    const struct {
        const char* element;
        // Null means that the text is not compared: useragent, and clientEmail when the account
        // has no client.
        const Digest* expected;
        bool mayBeLeftOut;
    } credentials[] = {{"email", &m_email, false},
                       {"clientEmail", m_clientEmail ? &*m_clientEmail : nullptr, !m_clientEmail},
                       {"password", &m_password, false},
                       {"useragent", nullptr, false},
                       {"token", &m_token, false}};
    // Each is there once before any is compared: a missing one is told before a wrong one.
    for (const auto& [element, expected, mayBeLeftOut] : credentials) {
        const std::size_t count = childrenByLocalName(header, element).size();
        // mayBeLeftOut excuses a count of 0 only, so two clientEmail elements are refused even for
        // an account without a client.
        if (count > 1 || (count == 0 && !mayBeLeftOut)) {
            throw ServiceFault(count == 0 ? Faults::MissingCredential : Faults::RepeatedCredential,
                               std::string(count == 0 ? "missing credential: " : "repeated credential: ")
                                   + element
                                   + " (the SOAP Header must hold email, clientEmail, password, useragent "
                                     "and token once each)",
                               element);
        }
    }
    for (const auto& [element, expected, mayBeLeftOut] : credentials) {
        if (!expected) {
            continue;
        }
        // front() needs no test for an empty result: an entry with a digest may not be left out,
        // so the first pass has found exactly one.
        const Digest given = digest(elementText(childrenByLocalName(header, element).front()));
        if (CRYPTO_memcmp(given.data(), expected->data(), given.size()) != 0) {
            throw ServiceFault(Faults::WrongCredential, std::string("wrong credential: ") + element, element);
        }
    }
}
