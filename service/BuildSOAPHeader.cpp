#include "BuildSOAPHeader.h"

#include "UserTexts_p.h"
#include "XmlMarkup.h"

#include <stdexcept>

namespace {

// The element `name` holding `typed` as text. `what` names the text for the user; the text itself, a
// secret perhaps, is never quoted.
QString credentialElement(const QString& name, const QString& typed, UserTexts::Credential what)
{
    const QString text = xmlEscapedText(typed);
    if (const QString error = xmlContentError(text); !error.isEmpty()) {
        throw std::invalid_argument(UserTexts::credentialCannotStandInXml(what, error).toStdString());
    }
    return xmlElement(name, text);
}

}  // namespace

QString credentialsHeader(const AccountCredentials& credentials)
{
    return credentialElement(QStringLiteral("email"), credentials.email, UserTexts::Credential::Email)
           + credentialElement(QStringLiteral("clientEmail"), credentials.clientEmail,
                               UserTexts::Credential::ClientEmail)
           + credentialElement(QStringLiteral("password"), credentials.password,
                               UserTexts::Credential::Password)
           + xmlElement(QStringLiteral("useragent"), QStringLiteral("Test Quillon SSL SOAP"))
           + credentialElement(QStringLiteral("token"), credentials.token, UserTexts::Credential::Token);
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
