#pragma once

#include "BuildSOAPHeader.h"
#include "ServiceBaseUri.h"
#include "SoapClient.h"

#include <functional>

// What a campaign procedure needs to set up its request: the SOAP client that carries it, the service it
// goes to, and the account's credentials. `credentials` is called anew for every request, at its set-up, so
// that a credential edited between two requests is the one the second carries.
//
//   const CampaignRequests requests{soap, serviceBaseUri, [this] { return accountCredentials(); }};
//   const CampaignListing listing = ShowAdWordsCampaigns(requests);
//
// The client and the URI are referred to, not copied: both outlive the procedure that is given them.
struct CampaignRequests {
    SoapClient& soap;
    const ServiceBaseUri& service;
    std::function<AccountCredentials()> credentials;
};
