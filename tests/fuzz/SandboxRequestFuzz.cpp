// The sandbox's handling of a request body: whatever arrives, the reply is a SOAP envelope that is
// UTF-8 and well-formed to the strict rules, status 200 with a response or 500 with a Fault, and a
// refused request changes no campaign.
#include "CampaignService.h"
#include "CampaignStore.h"
#include "FuzzCheck.h"
#include "SampleCampaigns.h"
#include "StrictXml.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

const Account account{"tester@example.com", std::nullopt, "pw", "token"};
const std::string serviceNs = "https://adwords.google.com/api/adwords/v4";

const std::string listing =
    "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Header><email>"
    "tester@example.com</email><clientEmail/><password>pw</password><useragent>u</useragent><token>token"
    "</token></soap:Header><soap:Body><getAllAdWordsCampaigns><dummy>1</dummy></getAllAdWordsCampaigns>"
    "</soap:Body></soap:Envelope>";

// A listing's campaigns: its Body, without the Header, whose figures change from request to request.
std::string listedCampaigns(const CampaignService& service)
{
    const std::string envelope = service.handle(listing).envelope;
    return envelope.substr(envelope.find("<soapenv:Body>"));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A fresh store each time, so that an input does the same whatever ran before it.
    CampaignStore store(sampleCampaigns());
    const CampaignService service(store, account, serviceNs);
    const std::string before = listedCampaigns(service);

    const CampaignService::Reply reply =
        service.handle(std::string_view(reinterpret_cast<const char*>(data), size));
    if (const auto problem = xmlDocumentProblem(reply.envelope)) {
        invariantBroken("the reply is not well-formed UTF-8", problem->reason + "\n" + reply.envelope);
    }
    const bool fault = reply.envelope.find("<soapenv:Fault>") != std::string::npos;
    if (reply.httpStatus != (fault ? 500 : 200)) {
        invariantBroken("the status does not go with the reply", reply.envelope);
    }
    if (fault && listedCampaigns(service) != before) {
        invariantBroken("a refused request changed the campaigns", reply.envelope);
    }
    return 0;
}
