#pragma once

#include <pugixml.hpp>

#include <array>
#include <optional>
#include <string>

// The one account the sandbox accepts, as its options give it. There is no built-in account.
struct Account {
    std::string email;
    std::optional<std::string> clientEmail;  // a manager account's client: requests must name exactly it
    std::string password;
    std::string token;
};

// Checks the credentials header of a request: the elements email, password, useragent and token must
// be there once each as children of the SOAP Header (by local name, in any order), and clientEmail
// too when the account has a client; without one, clientEmail may be left out, and says nothing
// when it is there. email, password and token must equal the account's, clientEmail the client's;
// useragent may hold anything. Texts are compared as they stand, not trimmed, and in constant time.
// Only digests of the account's texts are kept.
class AccountCheck {
public:
    explicit AccountCheck(const Account& account);

    // Throws ServiceFault naming the first credential that is missing, repeated or wrong, never its
    // value.
    void check(const pugi::xml_node& header) const;

private:
    using Digest = std::array<unsigned char, 32>;
    static Digest digest(const std::string& text);

    Digest m_email;
    std::optional<Digest> m_clientEmail;
    Digest m_password;
    Digest m_token;
};
