/*
 * Turns an exchange's outcome into one text; exceptions other than SoapFault reach the caller.
 */
#include "ResultText.h"

#include "SoapClient.h"

QString errorText(const QString& reason)
{
    return QStringLiteral("Error: ") + reason;
}

QString resultText(const SoapClient& soap, const QString& successText,
                   const std::function<void()>& exchangePart)
{
    try {
        exchangePart();
        return successText;
    } catch (const SoapFault&) {
        // `soap` must be the client that exchangePart used.
        return errorText(soap.lastFault());
    }
}
