#include "BuildSOAPHeader.h"

#include "XmlMarkup.h"

#include <stdexcept>

namespace {

// The element `name` holding `typed` as text. `what` names the text for the user; the text itself, a
// secret perhaps, is never quoted.
QString credentialElement(const QString& name, const QString& typed, const char* what)
{
    const QString text = xmlEscapedText(typed);
    if (const QString error = xmlContentError(text); !error.isEmpty()) {
        throw std::invalid_argument(
            QStringLiteral("The %1 cannot stand in XML: %2").arg(QLatin1String(what), error).toStdString());
    }
    return xmlElement(name, text);
}

}  // namespace

QString credentialsHeader(const AccountCredentials& credentials)
{
    return credentialElement(QStringLiteral("email"), credentials.email, "email")
           + credentialElement(QStringLiteral("clientEmail"), credentials.clientEmail, "client email")
           + credentialElement(QStringLiteral("password"), credentials.password, "password")
           + xmlElement(QStringLiteral("useragent"), QStringLiteral("Test Quillon SSL SOAP"))
           + credentialElement(QStringLiteral("token"), credentials.token, "token");
}

void BuildSOAPHeader(SoapClient& soap, const ServiceBaseUri& base, const AccountCredentials& credentials)
{
    soap.resetClient();
    soap.setNamespaceUri(base.namespaceUri());
    soap.setSoapAction(QString());
    soap.setServiceUrl(base.endpoint());
    // The caller read the four boxes just now, so `credentials` is what they hold at this moment.
    soap.setHeaderContent(credentialsHeader(credentials));
}
