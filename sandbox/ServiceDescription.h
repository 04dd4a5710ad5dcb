#pragma once

#include <string>

// The service's namespace: the target namespace of the description's types (operations, campaigns,
// statistics, faults) and that of the elements in every reply's response element. It is the same whatever
// address and port the service runs on, so that code generated from one run's description works against the
// next. Requests are matched by local name, whatever their namespace.
constexpr const char* serviceNamespace = "https://adwords.google.com/api/adwords/v4";

// The service's WSDL 1.1 description (document/literal, SOAP 1.1 over HTTP), served at
// CampaignService?wsdl: the five operations with their request and response elements, the campaign,
// statistics and fault types, and the credentials header that every request takes (the figures of a
// reply's header need no understanding and are left out). `baseUri` is the service's base URI; followed
// by "/CampaignService" it is the address.
std::string serviceDescription(const std::string& baseUri);
