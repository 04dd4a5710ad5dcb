#pragma once

#include <QString>

// The service's base URI, fixed for the whole run. It is the method namespace of every request as it
// stands, and followed by "/CampaignService" the endpoint that every request is posted to.
//
// Only an https URI with a host is accepted (the credentials must never travel in the clear); one
// trailing "/" is dropped. Anything else throws std::invalid_argument with a message for the user.
class ServiceBaseUri {
public:
    static constexpr const char* defaultUri = "https://adwords.google.com/api/adwords/v4";

    ServiceBaseUri();  // the default
    explicit ServiceBaseUri(const QString& uri);

    const QString& text() const { return m_text; }
    QString endpoint() const { return m_text + QStringLiteral("/CampaignService"); }

private:
    QString m_text;
};
