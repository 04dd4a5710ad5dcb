/*
 * Sends requests through one SoapClient and keeps the envelope of each finished exchange. call()
 * rebuilds the credentials header, names the operation, adds the parameters and sends; text() and
 * childCount() then read the reply the client holds, so a call() has to come first. listing() does
 * both steps in one.
 */
#include "SandboxClient.h"

AccountCredentials SandboxClient::testCredentials()
{
    const Account account = RunningSandbox::testAccount();
    // clientEmail is dereferenced without a check, so the test account must have one.
    return {QString::fromStdString(account.email), QString::fromStdString(*account.clientEmail),
            QString::fromStdString(account.password), QString::fromStdString(account.token)};
}

SandboxClient::SandboxClient(const RunningSandbox& sandbox)
    : m_base(sandbox.baseUri())
{
    soap.addCaCertificates(sandbox.caCertificates());
    soap.setTimeouts(5'000, 20'000);
    QObject::connect(&soap, &SoapClient::exchangeFinished, [this](const SoapExchange& exchange) {
        lastReply = QString::fromUtf8(exchange.reply.kept);
    });
}

QString SandboxClient::call(const QString& operation, const Parameters& parameters, bool markup)
{
    BuildSOAPHeader(soap, m_base, credentials);
    // Has to follow BuildSOAPHeader, whose content it replaces.
    if (headerOverride) {
        soap.setHeaderContent(*headerOverride);
    }
    soap.setOperation(operation);
    if (markup) {
        soap.setValueMode(1);
    }
    for (const auto& [name, value] : parameters) {
        soap.appendParameter(name, value);
    }
    try {
        if (markup) {
            soap.prepareRequest();
        }
        // A SoapFault becomes the returned text; other exceptions pass on to the test.
        soap.exchange();
    } catch (const SoapFault& fault) {
        return fault.text();
    }
    return {};
}

QString SandboxClient::text(const QString& path)
{
    soap.selectPath(path);
    return soap.selectedText();
}

int SandboxClient::childCount(const QString& path)
{
    soap.selectPath(path);
    return soap.selectedChildCount();
}

QString SandboxClient::listing()
{
    const QString fault = call(QStringLiteral("getAllAdWordsCampaigns"), {{"dummy", "1"}});
    if (!fault.isEmpty()) {
        return QStringLiteral("listing failed: ") + fault;
    }
    return text(QStringLiteral("/Envelope/Body/getAllAdWordsCampaignsResponse/"));
}
