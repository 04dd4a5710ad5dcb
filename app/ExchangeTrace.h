#pragma once

#include "SoapExchange.h"

#include <QString>

// What --trace writes of each SOAP exchange, from the component's records (masked already): when the
// request goes out, a line ">>> TIME OPERATION ENDPOINT SOAPAction "ACTION"" and the request (method and
// URL, headers, envelope); when it ends, the reply (status line, headers, body) and a line "<<< HTTP 200 OK,
// 35 ms, request 812 bytes, reply 7712345 bytes" (or the outcome and the failure). Envelopes are indented
// alike (ExchangeText.h); a reply body that is no SOAP envelope is cut at traceTextBytes.
//
//   connect(&form, &Form1::exchangeStarted, [](const SoapExchange& e) { write(traceOfStart(e)); });
//   connect(&form, &Form1::exchangeFinished, [](const SoapExchange& e) { write(traceOfEnd(e)); });
constexpr qint64 traceTextBytes = 4000;

// Ends with a blank line, as traceOfEnd() does.
QString traceOfStart(const SoapExchange& exchange);
QString traceOfEnd(const SoapExchange& exchange);
