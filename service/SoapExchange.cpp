/*
 * Words an exchange's results through UserTexts; a status of 0 gives an empty line.
 */
#include "SoapExchange.h"

#include "UserTexts_p.h"

QString SoapExchange::outcomeName(Outcome outcome)
{
    return UserTexts::outcomeName(outcome);
}

QString SoapExchange::statusLine() const
{
    return status == 0 ? QString() : UserTexts::statusLine(status, reasonPhrase);
}
