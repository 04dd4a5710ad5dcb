#pragma once

#include "ReceivedCall.h"
#include "TestHttpsServer.h"
#include "WindowDriver.h"

#include <string>

// Holds the server as a base, so that it is up before the window that points at it is made.
struct CannedReplyServer {
    TestHttpsServer server;
};

// The window against a TestHttpsServer: canned replies in, the requests out as the server received them.
class CampaignTestWindow : public CannedReplyServer, public WindowDriver {
public:
    CampaignTestWindow();

    // Canned replies, answered in the order queued.
    void replyWith(const std::string& bodyContent);  // a SOAP envelope around `bodyContent`
    void replyWithFault(const std::string& faultstring);

    int requestCount() const;
    ReceivedCall request(int index) const;
    std::string requestBody(int index) const;
};
