#pragma once

#include "ReceivedCall.h"
#include "TestHttpsServer.h"

#include <string>

// A TestHttpsServer for the campaign procedures: canned SOAP replies in, the requests out as the server
// received them.
class CannedReplyServer {
public:
    // Canned replies, answered in the order queued.
    void replyWith(const std::string& bodyContent);  // a SOAP envelope around `bodyContent`
    void replyWithFault(const std::string& faultstring);

    int requestCount() const;
    ReceivedCall request(int index) const;
    std::string requestBody(int index) const;

    TestHttpsServer server;
};
