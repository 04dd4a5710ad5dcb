#include "SoapExchange.h"

QString SoapExchange::outcomeName(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Running:
        return QStringLiteral("running");
    case Outcome::Reply:
        return QStringLiteral("reply");
    case Outcome::Fault:
        return QStringLiteral("fault");
    case Outcome::NotSent:
        return QStringLiteral("failed before sending");
    case Outcome::Unknown:
        break;
    }
    return QStringLiteral("outcome unknown");
}

QString SoapExchange::statusLine() const
{
    return status == 0 ? QString() : QStringLiteral("HTTP %1 %2").arg(status).arg(reasonPhrase).trimmed();
}
