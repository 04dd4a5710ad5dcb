// The replies as they cross the wire, in the shape the real service gave them: pretty-printed; a SOAP
// Header of four figures in the service's namespace; the response element in no namespace; each
// return element with a prefix of its own (ns1, ns2, ...) that its elements carry; a campaign's and a
// statistics record's elements in alphabetical order, all there, unset ones nil, days with the
// account's offset; faults with an ApiException detail. And the requests the sandbox reads as that
// service did: parameters by name and then by position, metros, clientEmail left out.

#include "CampaignDay.h"
#include "CampaignStats.h"
#include "CaseLabel.h"
#include "SandboxWire.h"
#include "ServiceDescription.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <regex>
#include <set>
#include <vector>

namespace {

// Alphabetical, since the vectors are compared whole: a missing, extra or misplaced element fails.
// An unset element is still there as nil, so one list fits a campaign with or without days and
// targeting.
const std::vector<std::string> campaignFields = {
    "dailyBudget", "enableSeparateContentBids", "endDay",   "geoTargeting", "id", "languageTargeting",
    "name",        "networkTargeting",          "startDay", "status"};
const std::vector<std::string> statsFields = {
    "averagePosition", "clicks", "conversionRate", "conversions", "cost", "id", "impressions"};

// The parameters are pasted in as ready XML, so the caller escapes any special character. They
// carry no prefix of their own, while the operation element is bound to the service's namespace
// through m.
std::string operation(const std::string& name, const std::string& parameters)
{
    return "<m:" + name + " xmlns:m=\"" + serviceNamespace + "\">" + parameters + "</m:" + name + ">";
}

const std::string statsParameters = "<campaignIds>1003</campaignIds><campaignIds>1001</campaignIds>"
                                    "<startDay>2005-01-31</startDay><endDay>2005-02-01</endDay>"
                                    "<inPST>false</inPST>";

// The elements that `node` holds, in order.
std::vector<pugi::xml_node> elementsOf(const pugi::xml_node& node)
{
    std::vector<pugi::xml_node> elements;
    for (const pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_element) {
            elements.push_back(child);
        }
    }
    return elements;
}

// The element at `path`, local names from the Body down ("a/b/c"), whatever the prefixes.
pugi::xml_node at(const pugi::xml_document& reply, const std::string& path)
{
    std::string xpath = "/*[local-name()='Envelope']/*[local-name()='Body']";
    // Adds one step for each name between slashes. For "a/b", of size 3: start 0 finds the slash
    // at 1 and adds a; start 2 finds none, the end is capped at 3 and b is added; start 4 is past
    // the size and ends the loop. A slash at the end would add an empty name, which matches
    // nothing.
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        xpath += "/*[local-name()='" + path.substr(start, end - start) + "']";
        start = end + 1;
    }
    // Without a match the node is null, and pugixml gives its text as "", so a wrong path shows up
    // as a text that differs instead of a crash.
    return reply.select_node(xpath.c_str()).node();
}

// exchange() fills raw and reply, and expectFigures() and the tests read them. The next exchange()
// loads the document anew, which invalidates the nodes taken from the earlier reply, so texts to
// be kept are copied out first.
class SandboxReplyShape : public ::testing::Test {
protected:
    // The reply to `body` in the Body of a request with the test account's header, parsed.
    pugi::xml_document& exchange(const std::string& body, int status = 200,
                                 const std::string& header = SandboxWire::testHeader())
    {
        const httplib::Result result = wire.post(SandboxWire::envelope(header, body));
        EXPECT_TRUE(result) << httplib::to_string(result.error());
        if (result) {
            EXPECT_EQ(result->status, status) << result->body;
            raw = result->body;
        }
        // parse_ws_pcdata_single keeps blank text that is an element's sole content. By default
        // pugixml drops it, and an element holding a single blank would look as empty as a nil one
        // should be.
        EXPECT_TRUE(reply.load_string(raw.c_str(), pugi::parse_default | pugi::parse_ws_pcdata_single))
            << raw;
        return reply;
    }

    // The Header's four figures, each in the service's namespace, to be left alone by whoever does
    // not know it; `operations` of them (and as many units).
    void expectFigures(int operations)
    {
        // pugixml does not resolve namespaces: names are compared with their prefix as written, so
        // the envelope's prefix has to be soapenv.
        const std::vector<pugi::xml_node> figures =
            elementsOf(reply.child("soapenv:Envelope").child("soapenv:Header"));
        // Guards the fixed indexes below. An ASSERT in a helper ends the helper only; the test
        // that called it goes on.
        ASSERT_EQ(figures.size(), 4u) << raw;
        const char* const names[] = {"responseTime", "operations", "units", "requestId"};
        for (std::size_t i = 0; i < figures.size(); ++i) {
            EXPECT_STREQ(figures[i].name(), names[i]);
            EXPECT_STREQ(figures[i].attribute("xmlns").value(), serviceNamespace);
            EXPECT_STREQ(figures[i].attribute("soapenv:actor").value(),
                         "http://schemas.xmlsoap.org/soap/actor/next");
            EXPECT_STREQ(figures[i].attribute("soapenv:mustUnderstand").value(), "0");
        }
        EXPECT_TRUE(std::regex_match(figures[0].text().get(), std::regex("\\d+")));
        // -1 stands for an element without text, which keeps it apart from the 0 that a fault
        // reports.
        EXPECT_EQ(figures[1].text().as_int(-1), operations);
        EXPECT_EQ(figures[2].text().as_int(-1), operations);
        EXPECT_TRUE(std::regex_match(figures[3].text().get(), std::regex("[0-9a-f]{32}")));
    }

    SandboxWire wire;
    std::string raw;
    pugi::xml_document reply;
};

struct ShapeCase {
    const char* label;
    std::string body;                 // the request's Body content
    const char* response;             // the response element
    const char* returned;             // its return elements' local name
    int returns;                      // how many return elements
    std::vector<std::string> fields;  // a return element's elements; none: it holds text
    int operations;
};

void PrintTo(const ShapeCase& c, std::ostream* out)
{
    *out << c.label;
}

// SandboxReplyShape is a googletest Test already, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SandboxReplyElements : public SandboxReplyShape, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(SandboxReplyElements, AreInTheServicesShape)
{
    const ShapeCase& c = GetParam();
    exchange(c.body);
    expectFigures(c.operations);
    // Looked up in the raw text because the parser drops the line breaks and indents. It also
    // proves that xmlns="" is written out, which the attribute check below cannot: pugixml gives
    // "" for a missing attribute too.
    EXPECT_NE(raw.find(std::string("\n <soapenv:Body>\n  <") + c.response + " xmlns=\"\""), std::string::npos)
        << raw;

    const pugi::xml_node response = reply.child("soapenv:Envelope").child("soapenv:Body").child(c.response);
    ASSERT_TRUE(response) << raw;
    EXPECT_STREQ(response.attribute("xmlns").value(), "");
    const std::vector<pugi::xml_node> returns = elementsOf(response);
    ASSERT_EQ(int(returns.size()), c.returns) << raw;
    for (std::size_t i = 0; i < returns.size(); ++i) {
        // Prefixes count from 1 and the vector from 0: returns[1] has to be named with ns2, and
        // declares that prefix itself.
        const std::string prefix = "ns" + std::to_string(i + 1);
        EXPECT_EQ(returns[i].name(), prefix + ":" + c.returned);
        EXPECT_STREQ(returns[i].attribute(("xmlns:" + prefix).c_str()).value(), serviceNamespace);
        std::vector<std::string> fields;
        for (const pugi::xml_node& field : elementsOf(returns[i])) {
            // rfind() at position 0 is a starts-with test. The next line cuts off prefix and
            // colon: from "ns1:cost" the first 4 characters go, leaving "cost".
            EXPECT_EQ(std::string(field.name()).rfind(prefix + ":", 0), 0u) << field.name();
            fields.push_back(std::string(field.name()).substr(prefix.size() + 1));
        }
        EXPECT_EQ(fields, c.fields);
        // An empty field list stands for a return element with plain text, such as the flag. The
        // update has no return elements, so for it the loop does not run at all.
        if (c.fields.empty()) {
            EXPECT_STRNE(returns[i].text().get(), "");
        }
    }
}

// Operations are counted by campaign, not by return element: six for the listing of six, two for
// statistics on two ids, and one for an update, though its reply returns nothing.
INSTANTIATE_TEST_SUITE_P(
    Operations, SandboxReplyElements,
    ::testing::Values(
        ShapeCase{"listing", operation("getAllAdWordsCampaigns", "<dummy>1</dummy>"),
                  "getAllAdWordsCampaignsResponse", "getAllAdWordsCampaignsReturn", 6, campaignFields, 6},
        ShapeCase{"flag",
                  operation("getOptimizeAdServing", "<id>1001</id>"),
                  "getOptimizeAdServingResponse",
                  "getOptimizeAdServingReturn",
                  1,
                  {},
                  1},
        ShapeCase{"stats", operation("getCampaignStats", statsParameters), "getCampaignStatsResponse",
                  "getCampaignStatsReturn", 2, statsFields, 2},
        ShapeCase{"update",
                  operation("updateCampaign", "<campaign><id>1001</id><name>n</name></campaign>"),
                  "updateCampaignResponse",
                  "",
                  0,
                  {},
                  1},
        ShapeCase{"addition",
                  operation("addCampaign", "<campaign><dailyBudget>1</dailyBudget><name>n</name>"
                                           "<status>Paused</status></campaign>"),
                  "addCampaignResponse", "addCampaignReturn", 1, campaignFields, 1}),
    caseLabel);

// What the listing's values look like: micros, xsd:boolean, days with the account's offset, entries
// grouped by kind, and nil where a sample has no day or no targeting.
TEST_F(SandboxReplyShape, ListingWritesValuesAsTheServiceDid)
{
    exchange(operation("getAllAdWordsCampaigns", "<dummy>1</dummy>"));
    const pugi::xml_node response =
        reply.child("soapenv:Envelope").child("soapenv:Body").child("getAllAdWordsCampaignsResponse");
    const struct {
        int campaign;  // from 1, in id order
        const char* field;
        const char* text;  // nullptr: nil
    } values[] = {
        {1, "dailyBudget", "5000000"},       {1, "enableSeparateContentBids", "false"},
        {1, "startDay", "2005-01-01-08:00"}, {1, "endDay", "2005-06-30-08:00"},
        {1, "networkTargeting", nullptr},    {2, "endDay", nullptr},
        {2, "name", "Fish & Chips <Lunch>"}, {4, "languageTargeting", nullptr},
        {5, "geoTargeting", nullptr},        {6, "startDay", nullptr},
    };
    for (const auto& [campaign, field, text] : values) {
        // A campaign's place gives both its prefix and its index: the entry for campaign 2 and
        // endDay is looked up as ns2:endDay in the element at index 1. at() throws if the listing
        // is shorter, where [] would read past the end.
        const std::string prefix = "ns" + std::to_string(campaign);
        const pugi::xml_node element =
            elementsOf(response).at(std::size_t(campaign - 1)).child((prefix + ":" + field).c_str());
        ASSERT_TRUE(element) << campaign << " " << field;
        if (text) {
            EXPECT_STREQ(element.text().get(), text) << campaign << " " << field;
            EXPECT_FALSE(element.attribute("xsi:nil"));
        } else {
            EXPECT_STREQ(element.attribute("xsi:nil").value(), "true") << campaign << " " << field;
            // Nil means no content whatever; owing to the parse option in exchange(), a lone blank
            // would count as a child here.
            EXPECT_FALSE(element.first_child()) << campaign << " " << field;
        }
    }
    std::vector<std::string> geo;
    for (const pugi::xml_node& entry : elementsOf(elementsOf(response).at(1).child("ns2:geoTargeting"))) {
        geo.push_back(entry.name() + std::string("=") + entry.text().get());
    }
    EXPECT_EQ(geo, (std::vector<std::string>{"ns2:cities=London", "ns2:countries=GB"}));
    // Pretty-printed: a line an element, one blank a level.
    EXPECT_NE(raw.find("\n   <ns1:getAllAdWordsCampaignsReturn xmlns:ns1=\"" + std::string(serviceNamespace)
                       + "\">\n    <ns1:dailyBudget>5000000</ns1:dailyBudget>\n"),
              std::string::npos)
        << raw;
}

TEST_F(SandboxReplyShape, EveryReplyHasARequestIdOfItsOwn)
{
    // Equal ids fall together in the set, so the size of 4 means that three replies and a fault
    // had four different ones. Each insert copies the text, which has to outlast the next
    // exchange().
    std::set<std::string> ids;
    for (int i = 0; i < 3; ++i) {
        exchange(operation("getOptimizeAdServing", "<id>1001</id>"));
        ids.insert(reply.child("soapenv:Envelope").child("soapenv:Header").child("requestId").text().get());
    }
    exchange(operation("getOptimizeAdServing", "<id>4242</id>"), 500);
    ids.insert(reply.child("soapenv:Envelope").child("soapenv:Header").child("requestId").text().get());
    EXPECT_EQ(ids.size(), 4u);
}

TEST_F(SandboxReplyShape, FaultHasTheApiExceptionDetail)
{
    exchange(operation("getOptimizeAdServing", "<id>4242</id>"), 500);
    // A refused request counts as no operation.
    expectFigures(0);
    const pugi::xml_node fault = reply.child("soapenv:Envelope").child("soapenv:Body").child("soapenv:Fault");
    ASSERT_TRUE(fault) << raw;
    std::vector<std::string> parts;
    for (const pugi::xml_node& part : elementsOf(fault)) {
        parts.push_back(part.name());
    }
    EXPECT_EQ(parts, (std::vector<std::string>{"faultcode", "faultstring", "detail"}));
    EXPECT_STREQ(fault.child("faultcode").text().get(), "soapenv:Server.userException");
    EXPECT_STREQ(fault.child("faultstring").text().get(), "there is no campaign with id 4242");

    const std::vector<pugi::xml_node> detail = elementsOf(fault.child("detail"));
    ASSERT_EQ(detail.size(), 1u) << raw;
    EXPECT_STREQ(detail[0].name(), "ns1:ApiException");
    EXPECT_STREQ(detail[0].attribute("xmlns:ns1").value(), serviceNamespace);
    std::vector<std::string> fields;
    for (const pugi::xml_node& field : elementsOf(detail[0])) {
        fields.push_back(field.name() + std::string("=") + field.text().get());
    }
    // The code is the one that the program's --help lists for an unknown campaign id; the trigger
    // is the id that was asked for.
    EXPECT_EQ(fields,
              (std::vector<std::string>{"ns1:code=13", "ns1:message=there is no campaign with id 4242",
                                        "ns1:trigger=4242"}));
}

// Requests as the service read them.
struct ReadCase {
    const char* label;
    // False runs the sandbox with an account that has no client email, for requests whose header
    // leaves it out or empty.
    bool accountHasClient;
    std::string header;
    std::string body;
    std::string path;  // local names from the Body down
    std::string text;  // what the reply holds there
};

void PrintTo(const ReadCase& c, std::ostream* out)
{
    *out << c.label;
}

// Has no sandbox as a member, unlike the fixture above: the account differs from case to case, so
// the test settles the configuration first and starts a sandbox with it.
class SandboxRequestReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(SandboxRequestReading, IsAnswered)
{
    const ReadCase& c = GetParam();
    SandboxConfig config = RunningSandbox::defaultConfig();
    if (!c.accountHasClient) {
        config.account.clientEmail.reset();
    }
    SandboxWire wire(config);
    const httplib::Result result = wire.post(SandboxWire::envelope(c.header, c.body));
    ASSERT_TRUE(result) << httplib::to_string(result.error());
    EXPECT_EQ(result->status, 200) << result->body;
    pugi::xml_document reply;
    ASSERT_TRUE(reply.load_string(result->body.c_str()));
    EXPECT_EQ(at(reply, c.path).text().get(), c.text) << result->body;
}

const std::string flagReturn = "getOptimizeAdServingResponse/getOptimizeAdServingReturn";
const std::string statsReturn = "getCampaignStatsResponse/getCampaignStatsReturn/";
const std::string firstListed = "getAllAdWordsCampaignsResponse/getAllAdWordsCampaignsReturn/id";
const std::string header = SandboxWire::testHeader();
// The password's ampersand and angle brackets are escaped, because the header is put into the
// envelope as XML and has to parse back to the account's password.
const std::string headerWithoutClient =
    "<email>tester@example.com</email><password>s3cret &amp; &lt;pw&gt;</password><useragent>u</useragent>"
    "<token>dev-token-123</token>";
const std::string listing = operation("getAllAdWordsCampaigns", "<dummy>1</dummy>");

// The expected figure is computed by campaignStats() and not written as a literal, so the cases
// check how ids and days are read, not the figures themselves. Both arguments have to be valid
// days, as the results of dayNumber() are dereferenced.
std::string impressions(const char* first, const char* last)
{
    return std::to_string(campaignStats(1001, *dayNumber(first), *dayNumber(last)).impressions);
}

// By position, the order is campaignIds, startDay, endDay, inPST. In the mixed case the element
// called "from" stands second and is read as the start day, while the others are found by name. A
// day's offset is dropped, not converted: 2005-02-01Z counts as 2005-02-01, and a campaign's start
// day 2006-08-20-04:00 comes back as 2006-08-20-08:00, the same day with the account's offset. The
// cases also give inPST in three spellings: 0, False and true.
INSTANTIATE_TEST_SUITE_P(
    Requests, SandboxRequestReading,
    ::testing::Values(
        ReadCase{"flagByName", true, header, operation("getOptimizeAdServing", "<id>1001</id>"), flagReturn,
                 "true"},
        ReadCase{"flagByTheEarlierDescriptionsName", true, header,
                 operation("getOptimizeAdServing", "<campaignId>1002</campaignId>"), flagReturn, "false"},
        ReadCase{"flagByPositionWhateverItsName", true, header,
                 operation("getOptimizeAdServing", "<x>1003</x>"), flagReturn, "true"},
        ReadCase{"statsAllByPosition", true, header,
                 operation("getCampaignStats", "<a>1001</a><b>2005-01-31</b><c>2005-02-01</c><d>0</d>"),
                 statsReturn + "impressions", impressions("2005-01-31", "2005-02-01")},
        ReadCase{"statsSomeByNameTheRestByPosition", true, header,
                 operation("getCampaignStats", "<campaignIds>1001</campaignIds><from>2005-01-31</from>"
                                               "<endDay>2005-02-01</endDay><inPST>False</inPST>"),
                 statsReturn + "impressions", impressions("2005-01-31", "2005-02-01")},
        ReadCase{"statsDaysWithOffsets", true, header,
                 operation("getCampaignStats", "<campaignIds>1001</campaignIds><startDay>2005-01-31-08:00"
                                               "</startDay><endDay>2005-02-01Z</endDay><inPST>true</inPST>"),
                 statsReturn + "impressions", impressions("2005-01-31", "2005-02-01")},
        ReadCase{"metros", true, header,
                 operation("addCampaign",
                           "<campaign><dailyBudget>1</dailyBudget><name>n</name><status>Paused"
                           "</status><geoTargeting><metros>807</metros><countries>US</countries>"
                           "</geoTargeting></campaign>"),
                 "addCampaignResponse/addCampaignReturn/geoTargeting/metros", "807"},
        ReadCase{"dayWithOffsetInACampaign", true, header,
                 operation("addCampaign", "<campaign><dailyBudget>1</dailyBudget><name>n</name><status>Paused"
                                          "</status><startDay>2006-08-20-04:00</startDay></campaign>"),
                 "addCampaignResponse/addCampaignReturn/startDay", "2006-08-20-08:00"},
        ReadCase{"noClientEmail", false, headerWithoutClient, listing, firstListed, "1001"},
        ReadCase{"emptyClientEmail", false, headerWithoutClient + "<clientEmail/>", listing, firstListed,
                 "1001"}),
    caseLabel);

}  // namespace
