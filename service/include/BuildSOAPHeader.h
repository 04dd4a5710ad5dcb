#pragma once

#include "ServiceBaseUri.h"
#include "SoapClient.h"

#include <QString>

// The set-up that every request to the campaign service starts with: the service's namespace and
// endpoint, and the account's credentials in the SOAP Header.
//
//   BuildSOAPHeader(soap, base, {email, clientEmail, password, token});
//   soap.setOperation("getAllAdWordsCampaigns");
//   soap.appendParameter("dummy", "1");
//   soap.exchange();

// The four account texts as the window's boxes read at the moment a request is set up.
struct AccountCredentials {
    QString email;
    QString clientEmail;
    QString password;
    QString token;
};

// The credentials header: five sibling elements, always all five, in this order:
// email, clientEmail, password, useragent (fixed text), token. Each typed text is XML-escaped so that
// it reaches the service exactly as typed and cannot add or change header elements; nothing is
// trimmed. A text that cannot stand in XML as typed (a lone surrogate, a character XML forbids) throws
// std::invalid_argument naming it ("The password cannot stand in XML: ..."), never quoting it, rather
// than go out changed.
QString credentialsHeader(const AccountCredentials& credentials);

// Starts every request: resets `soap` to a fresh request, points it at the service's namespace
// (base.namespaceUri()) and endpoint with an empty SOAP action, and sets the credentials header. Catches
// nothing: a credential that cannot stand in XML passes on as credentialsHeader() throws it.
void BuildSOAPHeader(SoapClient& soap, const ServiceBaseUri& base, const AccountCredentials& credentials);
