#pragma once

#include "SoapFault.h"

// Whether any of the request had been written when the exchange failed.
enum class RequestSent { No, Yes };

// The one place that decides whether a failed exchange is of the kind SoapFault::Kind::OutcomeUnknown
// (SoapFault.h says when): `wholeReplyStatus` is 0 when no whole reply came, else the status of a whole
// reply that cannot be read. A reply that could be read (a SOAP Fault, an error status) is no such failure.
//
//   throw SoapFault(text, failureKind(RequestSent::Yes, httpStatus));  // an unreadable reply
inline SoapFault::Kind failureKind(RequestSent sent, int wholeReplyStatus = 0)
{
    if (sent == RequestSent::No) {
        return SoapFault::Kind::Other;
    }
    const bool unknown = wholeReplyStatus == 0 || (wholeReplyStatus >= 200 && wholeReplyStatus <= 299);
    return unknown ? SoapFault::Kind::OutcomeUnknown : SoapFault::Kind::Other;
}
