/*
 * Checks the service's address once, at construction, so that code holding a ServiceBaseUri need
 * not check it again. The method namespace starts out equal to the address; withNamespace() gives
 * a copy in which only the namespace differs.
 */
#include "ServiceBaseUri.h"

#include "XmlMarkup.h"

#include <QUrl>

#include <stdexcept>

namespace {

// `what` is "base URI" or "namespace".
[[noreturn]] void refuse(const QString& uri, const QString& why, const char* what = "base URI")
{
    // One arg() call fills all three places at once, so a "%3" inside the quoted URI is not taken
    // for a placeholder.
    throw std::invalid_argument(
        QStringLiteral("the service %1 '%2' %3").arg(QLatin1String(what), uri, why).toStdString());
}

}  // namespace

ServiceBaseUri::ServiceBaseUri()
    : m_text(QString::fromLatin1(defaultUri))
    , m_namespace(m_text)
{
}

ServiceBaseUri::ServiceBaseUri(const QString& uri)
    : m_text(uri.endsWith(u'/') ? uri.chopped(1) : uri)
    , m_namespace(m_text)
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
    // The path that endpoint() appends would otherwise land inside the query or fragment.
    if (url.hasQuery() || url.hasFragment()) {
        refuse(uri, QStringLiteral("must not have a query or a fragment"));
    }
    if (m_text.endsWith(u'/')) {
        refuse(uri, QStringLiteral("must not end with '/'"));
    }
}

ServiceBaseUri ServiceBaseUri::withNamespace(const QString& namespaceUri) const
{
    const QUrl url(namespaceUri, QUrl::StrictMode);
    // A namespace is only an identifier, so "urn:x" will do and a trailing slash is kept.
    if (!url.isValid() || url.isRelative() || namespaceUri.trimmed() != namespaceUri) {
        refuse(namespaceUri, QStringLiteral("is not an absolute URI"), "namespace");
    }
    if (const QString error = xmlContentError(xmlEscapedAttribute(namespaceUri)); !error.isEmpty()) {
        refuse(namespaceUri, QStringLiteral("cannot stand in XML: %1").arg(error), "namespace");
    }
    ServiceBaseUri other = *this;
    other.m_namespace = namespaceUri;
    return other;
}
