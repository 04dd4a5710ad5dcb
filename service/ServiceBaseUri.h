#pragma once

#include <QString>

// The service's base URI, fixed for the whole run. It is the method namespace of every request as it
// stands, and followed by "/CampaignService" the endpoint that every request is posted to.
//
//   const ServiceBaseUri base(QStringLiteral("https://127.0.0.1:8443/api/adwords/v4/"));
//   base.text();      // "https://127.0.0.1:8443/api/adwords/v4"
//   base.endpoint();  // "https://127.0.0.1:8443/api/adwords/v4/CampaignService"
class ServiceBaseUri {
public:
    static constexpr const char* defaultUri = "https://adwords.google.com/api/adwords/v4";

    // defaultUri.
    ServiceBaseUri();
    // `uri` with one trailing "/" dropped. Only an https URI with a host is accepted (the credentials
    // must never travel in the clear): one that is not a valid URI, has blanks around it, another scheme,
    // no host, a user name or password, a query or fragment, or still ends with "/" throws
    // std::invalid_argument with a message for the user that quotes `uri`.
    explicit ServiceBaseUri(const QString& uri);

    // The URI as the method namespace; never ends with "/".
    const QString& text() const { return m_text; }
    // text() followed by "/CampaignService".
    QString endpoint() const { return m_text + QStringLiteral("/CampaignService"); }

private:
    QString m_text;
};
