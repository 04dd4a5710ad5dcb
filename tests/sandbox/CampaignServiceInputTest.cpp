// Damaged requests: whatever bytes arrive, the service answers with a well-formed reply, and a refused
// request leaves the campaigns as they were.

#include "CampaignService.h"
#include "CampaignStore.h"
#include "CaseLabel.h"
#include "SampleCampaigns.h"
#include "StrictXml.h"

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

// A listing's campaigns: its Body, without the Header, whose figures change from request to request.
std::string listedCampaigns(const CampaignService& service)
{
    const std::string envelope = service.handle(listing).envelope;
    return envelope.substr(envelope.find("<soapenv:Body>"));
}

// The reply must be a SOAP envelope, UTF-8 and well-formed to the strict rules: a response with status
// 200, or a Fault with status 500.
void expectWellFormedReply(const CampaignService::Reply& reply, const std::string& request)
{
    const std::optional<XmlProblem> problem = xmlDocumentProblem(reply.envelope);
    EXPECT_FALSE(problem) << problem->reason << " in " << reply.envelope;
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(reply.envelope.c_str())) << request;
    const pugi::xml_node body = document.child("soapenv:Envelope").child("soapenv:Body");
    const pugi::xml_node fault = body.child("soapenv:Fault");
    EXPECT_EQ(reply.httpStatus, fault ? 500 : 200) << request;
    if (fault) {
        EXPECT_NE(std::string(fault.child("faultstring").text().get()), "") << request;
        EXPECT_NE(std::string(fault.select_node("detail/ns1:ApiException/ns1:code").node().text().get()), "")
            << request;
    }
}

TEST(CampaignServiceInput, DamagedRequestsGetWellFormedRepliesAndChangeNothing)
{
    CampaignStore store(sampleCampaigns());
    const CampaignService service(store, account, ns);
    const std::string before = listedCampaigns(service);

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
    EXPECT_EQ(listedCampaigns(service), before);
}

struct QuotingCase {
    const char* label;
    std::string request;
    std::string expected;  // a part of the faultstring
};

void PrintTo(const QuotingCase& c, std::ostream* out)
{
    *out << c.label;
}

class RefusedRequest : public ::testing::TestWithParam<QuotingCase> {};

// Faults that quote the request: cut at a character boundary, never bytes that are not UTF-8.
TEST_P(RefusedRequest, GetsAWellFormedFaultAndChangesNothing)
{
    CampaignStore store(sampleCampaigns());
    const CampaignService service(store, account, ns);
    const std::string before = listedCampaigns(service);

    const CampaignService::Reply reply = service.handle(GetParam().request);
    expectWellFormedReply(reply, GetParam().request);
    EXPECT_EQ(reply.httpStatus, 500);
    EXPECT_NE(reply.envelope.find(GetParam().expected), std::string::npos) << reply.envelope;
    EXPECT_EQ(listedCampaigns(service), before);
}

const std::string longName(58, 'a');

INSTANTIATE_TEST_SUITE_P(
    Requests, RefusedRequest,
    ::testing::Values(
        QuotingCase{"idCutInsideACharacter",
                    envelope("<updateCampaign><campaign><id>" + std::string(37, '1')
                             + "&#x1FFFF;</id><name>x</name></campaign></updateCampaign>"),
                    "must be a whole number, not \"" + std::string(37, '1') + "...\""},
        QuotingCase{"operationCutInsideACharacter", envelope("<" + longName + "\xC3\xA9\xC3\xA9/>"),
                    "unknown operation " + longName + "\xC3\xA9...;"},
        // Read as the bytes they are by the request's reader, which knows no windows-1252.
        QuotingCase{"operationNamedByAByteThatIsNotUtf8",
                    "<?xml version=\"1.0\" encoding=\"windows-1252\"?>" + envelope("<\xFF/>").substr(38),
                    "unknown operation \xEF\xBF\xBD;"},
        // Continuation bytes where a character must start, which a decoder may take for lead bytes.
        QuotingCase{"operationNamedByContinuationBytes",
                    "<?xml version=\"1.0\" encoding=\"windows-1252\"?>"
                        + envelope("<mf\x99\x99\x99\xEF/>").substr(38),
                    "unknown operation mf\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD;"},
        QuotingCase{"doctypeWithInternalEntities",
                    "<!DOCTYPE soap:Envelope [<!ENTITY a \"aaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
                        + envelope("<updateCampaign><campaign><id>1001</id><name>&b;</name></campaign>"
                                   "</updateCampaign>")
                              .substr(38),
                    "must not hold a document type declaration"},
        QuotingCase{"doctypeWithoutEntities",
                    "<!DOCTYPE soap:Envelope>"
                        + envelope("<updateCampaign><campaign><id>1001</id><name>changed</name></campaign>"
                                   "</updateCampaign>")
                              .substr(38),
                    "must not hold a document type declaration"}),
    caseLabel);

}  // namespace
