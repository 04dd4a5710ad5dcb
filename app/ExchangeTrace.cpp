/*
 * Joins the exchange texts into trace records: opening line before the request, closing line after
 * the reply.
 */
#include "ExchangeTrace.h"

#include "ExchangeText.h"

QString traceOfStart(const SoapExchange& exchange)
{
    return QStringLiteral(">>> ") + exchangeOpening(exchange) + QLatin1Char('\n') + requestText(exchange)
           + QStringLiteral("\n\n");
}

QString traceOfEnd(const SoapExchange& exchange)
{
    // Only the reply is passed a size limit.
    return replyText(exchange, traceTextBytes) + QStringLiteral("\n<<< ") + exchangeClosing(exchange)
           + QStringLiteral("\n\n");
}
