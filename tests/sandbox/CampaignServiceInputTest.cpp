// Damaged requests: whatever bytes arrive, the service answers with a well-formed reply, and a refused
// request leaves the campaigns as they were.

#include "CampaignService.h"
#include "CampaignStore.h"
#include "SampleCampaigns.h"

#include <pugixml.hpp>

#include <gtest/gtest.h>

namespace {

const Account account{"tester@example.com", std::nullopt, "pw", "token"};
const std::string ns = "https://127.0.0.1:1/api/adwords/v4";

std::string envelope(const std::string& operation)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
           "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Header><email>tester@example.com"
           "</email><clientEmail></clientEmail><password>pw</password><useragent>u</useragent><token>token"
           "</token></soap:Header><soap:Body>"
           + operation + "</soap:Body></soap:Envelope>";
}

const std::string listing =
    envelope("<m:getAllAdWordsCampaigns xmlns:m=\"" + ns + "\"><dummy>1</dummy></m:getAllAdWordsCampaigns>");

// An update that the service refuses (its end lies before its start), so that no damaged copy of it
// may change anything either.
const std::string refusedUpdate = envelope(
    "<m:updateCampaign xmlns:m=\"" + ns
    + "\"><campaign><id>1001</id><name>Changed &amp; &lt;new&gt;</name><status>Paused</status><startDay>"
      "2005-03-01</startDay><endDay>2005-02-01</endDay><dailyBudget>42</dailyBudget><languageTargeting>"
      "<languages>en</languages></languageTargeting><geoTargeting><countries>US</countries>"
      "</geoTargeting></campaign></m:updateCampaign>");

// The reply must be a SOAP envelope: a response with status 200, or a Fault with status 500.
void expectWellFormedReply(const CampaignService::Reply& reply, const std::string& request)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(reply.envelope.c_str())) << request;
    const pugi::xml_node body = document.child("soap:Envelope").child("soap:Body");
    const bool fault = body.child("soap:Fault");
    EXPECT_EQ(reply.httpStatus, fault ? 500 : 200) << request;
    if (fault) {
        EXPECT_NE(std::string(body.child("soap:Fault").child("faultstring").text().get()), "") << request;
    }
}

TEST(CampaignServiceInput, DamagedRequestsGetWellFormedRepliesAndChangeNothing)
{
    CampaignStore store(sampleCampaigns());
    const CampaignService service(store, account, ns);
    const std::string before = service.handle(listing).envelope;

    for (std::size_t cut = 0; cut < refusedUpdate.size(); ++cut) {
        const std::string request = refusedUpdate.substr(0, cut);
        expectWellFormedReply(service.handle(request), request);
    }
    for (std::size_t at = 0; at < refusedUpdate.size(); ++at) {
        for (const char replacement : {'\0', '<', '&', '"', '\x80', '\xff', 'x'}) {
            std::string request = refusedUpdate;
            request[at] = replacement;
            expectWellFormedReply(service.handle(request), request);
        }
    }
    EXPECT_EQ(service.handle(listing).envelope, before);
}

}  // namespace
