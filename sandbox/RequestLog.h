#pragma once

#include <functional>
#include <string>

namespace httplib {
class Server;
}

// Receives one line per request, without its line end, on the thread that served the request.
using RequestLogSink = std::function<void(const std::string& line)>;

// Makes `server` give `sink` a line for every request it answers, once the reply has gone:
//
//     2026-12-22T09:30:01.123Z 127.0.0.1:53422 POST getAllAdWordsCampaigns 200 1.4 ms
//
// the time in UTC, the client's address and port, the method, what was asked for (the SOAP
// operation's name for a POST to `soapPath`, otherwise the path, with "?wsdl" when asked), the HTTP
// status, and the time from the request's headers having been read to the reply's last byte. A field
// that could not be read is "-"; a character outside printable ASCII is "?", so that a request cannot
// break or forge a line. Nothing else of the request is written: no header and no body, which holds
// the credentials.
void logRequests(httplib::Server& server, const std::string& soapPath, RequestLogSink sink);

// Names the SOAP operation of the request now served on this thread, for its line: the service's
// handler calls it with the name as the request gave it, or with "" when the body could not be read.
void noteOperation(std::string operation);
