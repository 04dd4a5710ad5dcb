// The client that gSOAP's wsdl2h and soapcpp2 make of the sandbox's description, unchanged, against the
// sandbox served in-process: the five operations, every field of their replies compared with what the
// sandbox holds, and a refusal read as its fault.

#include "CampaignDay.h"
#include "CampaignStats.h"
#include "RunningSandbox.h"

#include "CampaignServiceSoapBinding.nsmap"
#include "soapCampaignServiceSoapBindingProxy.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string_view>

namespace {

// The order in which described() groups targeting entries. Both sides of a comparison go through
// it, so entries of different kinds may arrive in any order, while the order within one kind still
// counts. A kind missing here would be left out of both lines and so go uncompared.
constexpr std::string_view geoKinds[] = {"cities", "countries", "metros", "regions"};

// A campaign's fields in one line, days and targeting as the reply gives them: a day with the account's
// zone offset or "nil", targeting entries grouped by kind in the order of the reply's type.
std::string described(std::int64_t id, const std::string& name, const std::string& status,
                      const std::string& startDay, const std::string& endDay, std::int64_t dailyBudget,
                      const std::vector<std::string>& languages, const Targeting& geo)
{
    std::ostringstream out;
    out << "id=" << id << " name=" << name << " status=" << status << " startDay=" << startDay
        << " endDay=" << endDay << " dailyBudget=" << dailyBudget << " languages=";
    for (const std::string& language : languages) {
        out << language << ',';
    }
    out << " geo=";
    // One pass over the entries per kind: {metros 807, countries US} is written as
    // "countries:US,metros:807,".
    for (const std::string_view kind : geoKinds) {
        for (const TargetingEntry& entry : geo) {
            if (entry.element == kind) {
                out << entry.element << ':' << entry.value << ',';
            }
        }
    }
    return out.str();
}

std::string storedDay(const std::string& day)
{
    // An empty day stands for no day and gives "nil", the word the reply's side uses for a null
    // pointer, so that the two lines can be equal.
    return day.empty() ? "nil" : day + std::string(accountZoneOffset);
}

// The expected side: brings a stored campaign to the same line as the overload for gSOAP's type.
// Only the values of the language entries are kept, since the reply's type holds languages as
// plain strings.
std::string described(const Campaign& stored)
{
    std::vector<std::string> languages;
    for (const TargetingEntry& entry : stored.languageTargeting) {
        languages.push_back(entry.value);
    }
    return described(stored.id, stored.name, stored.status, storedDay(stored.startDay),
                     storedDay(stored.endDay), stored.dailyBudget, languages, stored.geoTargeting);
}

// The side that was read: rebuilds a Targeting from the reply's four separate lists, then shares
// the formatting with the stored side. The context is there for gSOAP's conversion of the status
// enumeration to its text.
std::string described(soap* context, const ns1__Campaign& read)
{
    // gSOAP gives an optional element as a pointer, null when the reply leaves it out.
    const auto day = [](const std::string* day) { return day ? *day : "nil"; };
    Targeting geo;
    if (read.geoTargeting) {
        // The names decay to const char* and the lists go in by address, so the four pairs have
        // one type and can stand in one braced list.
        for (const auto& [kind, values] : {std::pair{"cities", &read.geoTargeting->cities},
                                           std::pair{"countries", &read.geoTargeting->countries},
                                           std::pair{"metros", &read.geoTargeting->metros},
                                           std::pair{"regions", &read.geoTargeting->regions}}) {
            for (const std::string& value : *values) {
                geo.push_back({kind, value});
            }
        }
    }
    return described(read.id, read.name, soap_ns1__CampaignStatus2s(context, read.status), day(read.startDay),
                     day(read.endDay), read.dailyBudget,
                     read.languageTargeting ? read.languageTargeting->languages : std::vector<std::string>{},
                     geo);
}

// GoogleTest builds this fixture anew for each test, so each has its own sandbox, header values
// and proxy. Members are initialised in the order they are declared: account needs stored, and
// caFile needs folder. The proxy comes last and is therefore destroyed first, while the strings it
// points to still exist.
class GsoapClient : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // gSOAP reads it below.
        std::ofstream(caFile) << sandbox.caPem();
        endpoint = sandbox.endpoint().toStdString();
        // The proxy keeps only the pointer, which is why the address lives in a member and must
        // not change while requests are made.
        proxy.soap_endpoint = endpoint.c_str();
        // The default mode has the server's certificate checked, so the sandbox's own CA must be
        // given for the handshake to succeed.
        ASSERT_EQ(soap_ssl_client_context(proxy.soap, SOAP_SSL_DEFAULT, nullptr, nullptr, caFile.c_str(),
                                          nullptr, nullptr),
                  SOAP_OK);
    }

    // For the next request only: the header of the reply that gSOAP reads takes its place.
    void setHeader()
    {
        // The strings are passed by address and must live until the request is sent. All have the
        // same type, so the compiler would not notice two of them swapped: clientEmail comes
        // before email here.
        proxy.soap_header(&account.clientEmail, &account.email, &account.password, &account.token,
                          &userAgent);
    }

    std::string fault()
    {
        std::ostringstream out;
        proxy.soap_stream_fault(out);
        return out.str();
    }

    // Uses EXPECT because ASSERT cannot stand in a function that returns a value; after a failed
    // call the caller goes on with whatever the response holds. The campaigns pointed to belong to
    // the proxy's gSOAP context, not to the caller.
    std::vector<ns1__Campaign*> listing()
    {
        setHeader();
        _ns1__getAllAdWordsCampaigns request;
        request.dummy = 1;
        getAllAdWordsCampaignsResponse response;
        EXPECT_EQ(proxy.getAllAdWordsCampaigns(&request, response), SOAP_OK) << fault();
        return response.ns1__getAllAdWordsCampaignsReturn;
    }

    // Makes a fresh listing request on every call, so it shows the sandbox's present state. Gives
    // null when no campaign has the id; callers check before reading.
    ns1__Campaign* listed(std::int64_t id)
    {
        for (ns1__Campaign* campaign : listing()) {
            if (campaign->id == id) {
                return campaign;
            }
        }
        return nullptr;
    }

    struct Header {
        std::string email, clientEmail, password, token;
    };
    const Account stored = RunningSandbox::testAccount();
    // An account without a client email sends an empty one, since the header takes a plain string.
    Header account{stored.email, stored.clientEmail.value_or(""), stored.password, stored.token};
    std::string userAgent = "gSOAP";
    RunningSandbox sandbox;
    QTemporaryDir folder;
    const std::string caFile = folder.filePath(QStringLiteral("ca.pem")).toStdString();
    std::string endpoint;
    // With this mode std::string holds UTF-8 both ways, so names compare byte for byte with the
    // stored ones.
    CampaignServiceSoapBindingProxy proxy{SOAP_C_UTFSTRING};
};

TEST_F(GsoapClient, ListingHoldsEveryFieldOfEveryStoredCampaign)
{
    const std::vector<Campaign> samples = sampleCampaigns();
    const std::vector<ns1__Campaign*> campaigns = listing();
    // Must stop the test on failure: the loop indexes both lists by the same number.
    ASSERT_EQ(campaigns.size(), samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        EXPECT_EQ(described(proxy.soap, *campaigns[i]), described(samples[i]));
        // described() leaves out these two fields, so they are checked on their own.
        EXPECT_FALSE(campaigns[i]->enableSeparateContentBids);
        EXPECT_EQ(campaigns[i]->networkTargeting, nullptr);
    }
}

TEST_F(GsoapClient, FlagIsEachStoredCampaigns)
{
    for (const Campaign& campaign : sampleCampaigns()) {
        setHeader();
        _ns1__getOptimizeAdServing request;
        request.id = campaign.id;
        getOptimizeAdServingResponse response;
        ASSERT_EQ(proxy.getOptimizeAdServing(&request, response), SOAP_OK) << fault();
        EXPECT_EQ(response.ns1__getOptimizeAdServingReturn, campaign.optimizeAdServing) << campaign.id;
    }
}

TEST_F(GsoapClient, StatisticsAreTheServicesFiguresInTheOrderOfTheIds)
{
    setHeader();
    _ns1__getCampaignStats request;
    // Ids in falling order: a reply sorted by id would fail the comparison below.
    request.campaignIds = {1003, 1001};
    request.startDay = "2005-01-31";
    request.endDay = "2005-02-01";
    request.inPST = false;
    getCampaignStatsResponse response;
    ASSERT_EQ(proxy.getCampaignStats(&request, response), SOAP_OK) << fault();
    ASSERT_EQ(response.ns1__getCampaignStatsReturn.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const ns1__StatsRecord& read = *response.ns1__getCampaignStatsReturn[i];
        const CampaignStats expected =
            campaignStats(request.campaignIds[i], *dayNumber("2005-01-31"), *dayNumber("2005-02-01"));
        EXPECT_EQ(read.id, expected.id);
        EXPECT_EQ(read.impressions, expected.impressions);
        EXPECT_EQ(read.clicks, expected.clicks);
        EXPECT_EQ(read.conversions, expected.conversions);
        EXPECT_EQ(read.cost, expected.cost);
        // Written with two and four decimals.
        EXPECT_NEAR(read.averagePosition, expected.averagePosition, 0.005);
        // Half a unit of the last decimal written: 0.01234 sent as 0.0123 is off by 0.00004, which
        // passes.
        EXPECT_NEAR(read.conversionRate, expected.conversionRate, 0.00005);
    }
}

TEST_F(GsoapClient, UpdateShowsInTheNextListing)
{
    // The fragment's fields are pointers, and those left null are not sent. The locals they point
    // to must outlive the call.
    CampaignFragment changes;
    LONG64 id = 1004;
    std::string name = "Garden Tools Renamed";
    std::string endDay = "2005-10-31";
    GeoTargetFragment geo;
    geo.__union_GeoTargetFragment.resize(2);
    std::string metro = "807", country = "US";
    // Each entry is a union: this tag tells gSOAP which member to write and must match the pointer
    // set on the next line. Metros go before countries, against the order of the reply's type,
    // which described() evens out.
    geo.__union_GeoTargetFragment[0].__union_GeoTargetFragment = SOAP_UNION_union_GeoTargetFragment_metros;
    geo.__union_GeoTargetFragment[0].union_GeoTargetFragment.metros = &metro;
    geo.__union_GeoTargetFragment[1].__union_GeoTargetFragment = SOAP_UNION_union_GeoTargetFragment_countries;
    geo.__union_GeoTargetFragment[1].union_GeoTargetFragment.countries = &country;
    changes.id = &id;
    changes.name = &name;
    changes.endDay = &endDay;
    changes.geoTargeting = &geo;
    ns1__CampaignParameter request;
    request.campaign = &changes;
    setHeader();
    updateCampaignResponse response;
    ASSERT_EQ(proxy.updateCampaign(&request, response), SOAP_OK) << fault();

    Campaign expected = sampleCampaigns()[3];
    // Guards the index above: the expectation is built from the fourth sample, which must be the
    // campaign updated.
    ASSERT_EQ(expected.id, id);
    expected.name = name;
    expected.endDay = endDay;
    // The new targeting replaces the stored one as a whole; it is not added to it.
    expected.geoTargeting = {{"metros", metro}, {"countries", country}};
    const ns1__Campaign* updated = listed(id);
    ASSERT_NE(updated, nullptr);
    EXPECT_EQ(described(proxy.soap, *updated), described(expected));
}

TEST_F(GsoapClient, AdditionGivesTheNewCampaignWithItsId)
{
    CampaignFragment added;
    LONG64 dailyBudget = 1000000;
    std::string name = "APITestAdd";
    ns1__CampaignStatus status = ns1__CampaignStatus__Paused;
    added.dailyBudget = &dailyBudget;
    added.name = &name;
    added.status = &status;
    ns1__CampaignParameter request;
    request.campaign = &added;
    setHeader();
    addCampaignResponse response;
    ASSERT_EQ(proxy.addCampaign(&request, response), SOAP_OK) << fault();
    ASSERT_NE(response.ns1__addCampaignReturn, nullptr);

    Campaign expected;
    expected.id = response.ns1__addCampaignReturn->id;
    // The id is the service's choice, so it is only required to lie above the last sample's.
    EXPECT_GT(expected.id, sampleCampaigns().back().id);
    expected.name = name;
    expected.status = "Paused";
    expected.dailyBudget = dailyBudget;
    // Fields that were not sent must come back as a default Campaign has them.
    EXPECT_EQ(described(proxy.soap, *response.ns1__addCampaignReturn), described(expected));
    const ns1__Campaign* listedNow = listed(expected.id);
    ASSERT_NE(listedNow, nullptr);
    EXPECT_EQ(described(proxy.soap, *listedNow), described(expected));
}

TEST_F(GsoapClient, RefusalIsAFaultWithItsApiException)
{
    setHeader();
    _ns1__getOptimizeAdServing request;
    request.id = 4242;
    getOptimizeAdServingResponse response;
    ASSERT_EQ(proxy.getOptimizeAdServing(&request, response), SOAP_FAULT);
    // The prefix is the one in gSOAP's own namespace table, not necessarily the one written in the
    // reply.
    EXPECT_STREQ(*soap_faultcode(proxy.soap), "SOAP-ENV:Server.userException");
    EXPECT_STREQ(*soap_faultstring(proxy.soap), "there is no campaign with id 4242");
    const SOAP_ENV__Detail* detail = proxy.soap->fault->detail;
    // Both pointers are checked at once because the lines below read through them.
    ASSERT_TRUE(detail && detail->ns1__ApiException_);
    EXPECT_EQ(detail->ns1__ApiException_->code, 13);
    EXPECT_EQ(detail->ns1__ApiException_->message, "there is no campaign with id 4242");
    EXPECT_EQ(detail->ns1__ApiException_->trigger, "4242");
}

TEST_F(GsoapClient, WrongPasswordIsRefusedNamingIt)
{
    // Only the password is changed, so the other credentials cannot be the cause of the refusal.
    account.password = "guessed";
    setHeader();
    _ns1__getAllAdWordsCampaigns request;
    request.dummy = 1;
    getAllAdWordsCampaignsResponse response;
    ASSERT_EQ(proxy.getAllAdWordsCampaigns(&request, response), SOAP_FAULT);
    EXPECT_STREQ(*soap_faultstring(proxy.soap), "wrong credential: password");
}

}  // namespace
