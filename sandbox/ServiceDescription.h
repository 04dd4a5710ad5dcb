#pragma once

#include <string>

// The service's WSDL 1.1 description (document/literal, SOAP 1.1 over HTTP), served at
// CampaignService?wsdl: the five operations with their request and response elements, the campaign
// and statistics types, and the credentials header that every operation takes. `baseUri` is the
// service's base URI; it is the target namespace, and followed by "/CampaignService" the address.
std::string serviceDescription(const std::string& baseUri);
