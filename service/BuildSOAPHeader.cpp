#include "BuildSOAPHeader.h"

#include "XmlMarkup.h"

QString credentialsHeader(const AccountCredentials& credentials)
{
    return xmlElement(QStringLiteral("email"), xmlEscapedText(credentials.email))
           + xmlElement(QStringLiteral("clientEmail"), xmlEscapedText(credentials.clientEmail))
           + xmlElement(QStringLiteral("password"), xmlEscapedText(credentials.password))
           + xmlElement(QStringLiteral("useragent"), QStringLiteral("Test Quillon SSL SOAP"))
           + xmlElement(QStringLiteral("token"), xmlEscapedText(credentials.token));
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
