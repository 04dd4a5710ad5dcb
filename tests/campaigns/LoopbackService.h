#pragma once

#include "CampaignRequests.h"
#include "CannedReplyServer.h"

// A campaign procedure's request set-up without a window: a SOAP client that trusts a CannedReplyServer on
// loopback, and credentials whose every reading is counted.
class LoopbackService : public CannedReplyServer {
public:
    LoopbackService();

    CampaignRequests requests();

    SoapClient soap;
    ServiceBaseUri service;
    AccountCredentials credentials{QStringLiteral("ann@example.com"), QStringLiteral("client@example.com"),
                                   QStringLiteral("secret"), QStringLiteral("TOKEN")};
    int credentialReads = 0;
};
