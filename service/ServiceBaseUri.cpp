#include "ServiceBaseUri.h"

#include <QUrl>

#include <stdexcept>

namespace {

[[noreturn]] void refuse(const QString& uri, const QString& why)
{
    throw std::invalid_argument(QStringLiteral("the service base URI '%1' %2").arg(uri, why).toStdString());
}

}  // namespace

ServiceBaseUri::ServiceBaseUri()
    : m_text(QString::fromLatin1(defaultUri))
{
}

ServiceBaseUri::ServiceBaseUri(const QString& uri)
    : m_text(uri.endsWith(u'/') ? uri.chopped(1) : uri)
{
    const QUrl url(m_text, QUrl::StrictMode);
    if (!url.isValid() || m_text.trimmed() != m_text) {
        refuse(uri, QStringLiteral("is not a valid URI"));
    }
    if (url.scheme() != QLatin1String("https")) {
        refuse(uri, QStringLiteral("is not https: the credentials must never travel in the clear"));
    }
    if (url.host().isEmpty()) {
        refuse(uri, QStringLiteral("names no host"));
    }
    if (!url.userInfo().isEmpty()) {
        refuse(uri, QStringLiteral("must not hold a user name or password"));
    }
    if (url.hasQuery() || url.hasFragment()) {
        refuse(uri, QStringLiteral("must not have a query or a fragment"));
    }
    if (m_text.endsWith(u'/')) {
        refuse(uri, QStringLiteral("must not end with '/'"));
    }
}
