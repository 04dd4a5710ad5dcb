/*
 * Checks a service URI and a method namespace before an object holds them. The namespace starts
 * out equal to the URI, and withNamespace() gives a copy with another one. The first check that
 * fails ends in refuse(), which throws, so each later check can rely on those before it.
 */
#include "ServiceBaseUri.h"

#include "UserTexts_p.h"
#include "XmlMarkup.h"

#include <QUrl>

#include <stdexcept>

namespace {

[[noreturn]] void refuse(const QString& text)
{
    throw std::invalid_argument(text.toStdString());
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
        refuse(UserTexts::baseUriRefused(uri, UserTexts::BaseUriProblem::NotValid));
    }
    if (url.scheme() != QLatin1String("https")) {
        refuse(UserTexts::baseUriRefused(uri, UserTexts::BaseUriProblem::NotHttps));
    }
    if (url.host().isEmpty()) {
        refuse(UserTexts::baseUriRefused(uri, UserTexts::BaseUriProblem::NoHost));
    }
    if (!url.userInfo().isEmpty()) {
        refuse(UserTexts::baseUriRefused(uri, UserTexts::BaseUriProblem::UserInfo));
    }
    if (url.hasQuery() || url.hasFragment()) {
        refuse(UserTexts::baseUriRefused(uri, UserTexts::BaseUriProblem::QueryOrFragment));
    }
    if (m_text.endsWith(u'/')) {
        refuse(UserTexts::baseUriRefused(uri, UserTexts::BaseUriProblem::TrailingSlash));
    }
}

ServiceBaseUri ServiceBaseUri::withNamespace(const QString& namespaceUri) const
{
    const QUrl url(namespaceUri, QUrl::StrictMode);
    // A namespace without a scheme, such as "api/v4", is relative and refused. Unlike the base URI
    // it need not be https, so "urn:a" passes.
    if (!url.isValid() || url.isRelative() || namespaceUri.trimmed() != namespaceUri) {
        refuse(UserTexts::serviceNamespaceNotAbsolute(namespaceUri));
    }
    if (const QString error = xmlContentError(xmlEscapedAttribute(namespaceUri)); !error.isEmpty()) {
        refuse(UserTexts::serviceNamespaceCannotStandInXml(namespaceUri, error));
    }
    // This object stays unchanged, and the copy keeps its m_text.
    ServiceBaseUri other = *this;
    other.m_namespace = namespaceUri;
    return other;
}
