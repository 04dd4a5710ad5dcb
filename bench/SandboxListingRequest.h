#pragma once

#include "AccountCheck.h"

#include <optional>
#include <string>

// The account and the listing request with which the benchmarks have the sandbox's CampaignService write
// its listing reply, as it answers the window. The operation's namespace does not matter: the service reads
// requests by local name.
//
//   const CampaignService service(store, benchAccount, serviceNamespace);
//   const std::string envelope = service.handle(benchListingRequest).envelope;

inline const Account benchAccount{"bench@example.com", std::nullopt, "bench-password", "bench-token"};

inline const std::string benchListingRequest =
    "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Header>"
    "<email>bench@example.com</email><clientEmail></clientEmail><password>bench-password</password>"
    "<useragent>bench</useragent><token>bench-token</token></soap:Header><soap:Body>"
    "<getAllAdWordsCampaigns xmlns=\"https://adwords.google.com/api/adwords/v4\"><dummy>1</dummy>"
    "</getAllAdWordsCampaigns></soap:Body></soap:Envelope>";
