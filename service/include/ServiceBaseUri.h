#pragma once

#include <QString>

// The service's base URI, fixed for the whole run. Followed by "/CampaignService" it is the endpoint that
// every request is posted to; as it stands it is the method namespace of every request, unless the service
// is reached at another address than its namespace, which withNamespace() then names.
//
//   const ServiceBaseUri base(QStringLiteral("https://127.0.0.1:8443/api/adwords/v4/"));
//   base.text();          // "https://127.0.0.1:8443/api/adwords/v4"
//   base.endpoint();      // "https://127.0.0.1:8443/api/adwords/v4/CampaignService"
//   base.namespaceUri();  // "https://127.0.0.1:8443/api/adwords/v4"
//   base.withNamespace(QStringLiteral("https://adwords.google.com/api/adwords/v4")).namespaceUri();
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
    // The same endpoint with `namespaceUri` as the method namespace, as it stands. It names a namespace and
    // is never dialled, so any absolute URI is accepted that can stand in XML; any other (relative, not a
    // URI, blanks around it, a character XML refuses) throws std::invalid_argument with a message for the
    // user that quotes it.
    ServiceBaseUri withNamespace(const QString& namespaceUri) const;

    // The URI as given, without one trailing "/"; never ends with "/".
    const QString& text() const { return m_text; }
    // The method namespace of every request: text() unless withNamespace() gave another.
    const QString& namespaceUri() const { return m_namespace; }
    // text() followed by "/CampaignService".
    QString endpoint() const { return m_text + QStringLiteral("/CampaignService"); }

private:
    QString m_text;
    QString m_namespace;
};
