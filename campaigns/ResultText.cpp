/*
 * Runs an exchange and turns a SoapFault, and no other exception, into text. The fault object only
 * tells whether the outcome is unknown; the words come from the client's lastFault().
 */
#include "ResultText.h"

#include "SoapClient.h"

QString errorText(const QString& reason)
{
    return QStringLiteral("Error: ") + reason;
}

QString resultText(const SoapClient& soap, const QString& successText,
                   const std::function<void()>& exchangePart, const QString& unknownOutcome)
{
    try {
        exchangePart();
        return successText;
    } catch (const SoapFault& fault) {
        if (fault.kind() == SoapFault::Kind::OutcomeUnknown && !unknownOutcome.isEmpty()) {
            return errorText(soap.lastFault() + QLatin1String("; ") + unknownOutcome);
        }
        return errorText(soap.lastFault());
    }
}
