#pragma once

#include "SoapExchange.h"

#include <QString>

// The texts of one SOAP exchange as a SOAP developer reads them, for the exchanges window, its copies and
// saved files, and the trace alike. Made from the record alone (SoapExchange.h, masked already); only the
// envelopes' display is re-indented.
//
//   exchangeOpening(record)   "07:31:02.123 getAllAdWordsCampaigns https://host/api/.../CampaignService
//                              SOAPAction """ (one line)
//   requestText(record)       "POST https://...", the headers sent, a blank line, the envelope
//   replyText(record)         "HTTP 200 OK", the headers, a blank line, the body
//   exchangeClosing(record)   "HTTP 200 OK, 35 ms, request 812 bytes, reply 7712345 bytes"
//
// A body that is whole XML is indented by two spaces a level (pugixml); one that is not XML, or was kept
// only in part, is shown as the text it is, since indenting a cut document would stop where it was cut; a
// part ends with a line "[the first 64 kB of 38.4 MB]".
QString exchangeOpening(const SoapExchange& exchange);
QString requestText(const SoapExchange& exchange);
// Of a running exchange, "(waiting for the reply)"; of one that got no status line, "(no reply)" and the
// failure. `textLimit` >= 0 cuts a body that is no SOAP envelope to that many bytes (whole otherwise).
QString replyText(const SoapExchange& exchange, qint64 textLimit = -1);
// The status line, or the outcome and the failure when none came; then duration and bytes. Empty while
// running.
QString exchangeClosing(const SoapExchange& exchange);
// All four, for a copy or a file: opening, request, reply, closing, a blank line between each two.
QString exchangeText(const SoapExchange& exchange);

// When the request went out, local time to the millisecond: "07:31:02.123".
QString startTime(const SoapExchange& exchange);
// "812 bytes", "4.1 kB", "38.2 MB" (decimal units, three digits at most).
QString byteSize(qint64 bytes);
