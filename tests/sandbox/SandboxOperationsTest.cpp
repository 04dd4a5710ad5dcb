// Each operation's reply, read at the reply paths the window reads.

#include "SandboxClient.h"

#include <QElapsedTimer>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// The closing slash matters: childCount() takes the path as it stands, and a position goes
// straight after it, so the second campaign's name is read at
// "/Envelope/Body/getAllAdWordsCampaignsResponse/[2]/name".
const QString listingPath = QStringLiteral("/Envelope/Body/getAllAdWordsCampaignsResponse/");
const QString statsPath = QStringLiteral("/Envelope/Body/getCampaignStatsResponse/getCampaignStatsReturn/");
// The order is a contract: field() turns a name into its position here, updateFragment() pairs
// entry i with a row's text i, and the tests below index directly, 2 for the status, 3 and 4 for
// the days, 6 and 7 for the targeting. A change of order has to be carried into those indexes.
const char* const rowFields[] = {
    "id", "name", "status", "startDay", "endDay", "dailyBudget", "languageTargeting", "geoTargeting"};

// One campaign of a listing as the window reads it: the eight texts of its row.
struct Row {
    QStringList fields;
    QString field(const char* name) const
    {
        // Wrapping the name in a string_view makes find compare characters instead of pointers. A
        // name that is not in the table gives position 8, past the end, which value() answers with
        // an empty string; a misspelt name thus reads like a nil element.
        return fields.value(int(std::find(std::begin(rowFields), std::end(rowFields), std::string_view(name))
                                - std::begin(rowFields)));
    }
};

class SandboxOperations : public ::testing::Test {
protected:
    // The campaigns of a fresh listing, each read field by field as the window reads it.
    std::vector<Row> listRows()
    {
        // An empty result from call() is what the tests take for success. EXPECT is needed here,
        // since an ASSERT cannot stand in a method that returns a value.
        EXPECT_EQ(client.call("getAllAdWordsCampaigns", {{"dummy", "1"}}), "");
        const int count = client.childCount(listingPath);
        std::vector<Row> rows;
        for (int i = 1; i <= count; ++i) {
            Row row;
            for (const char* field : rowFields) {
                row.fields << client.text(QStringLiteral("%1[%2]/%3").arg(listingPath).arg(i).arg(field));
            }
            rows.push_back(row);
        }
        return rows;
    }

    // Each call asks for a new listing, so a row taken after an update shows what the sandbox has
    // stored by then. With no match the failure is recorded and the row has no fields, for which
    // field() gives "" whatever the name.
    Row rowWithId(const QString& id)
    {
        for (const Row& row : listRows()) {
            if (row.field("id") == id) {
                return row;
            }
        }
        ADD_FAILURE() << "no campaign " << id.toStdString() << " in the listing";
        return {};
    }

    // The window's update fragment: the eight elements in row order, contents verbatim.
    static QString updateFragment(const Row& row)
    {
        QString fragment;
        for (int i = 0; i < 8; ++i) {
            // The two-argument arg() fills both places in one pass, so a "%1" inside a text is not
            // replaced in turn. The texts go in unescaped because the targeting fields are markup
            // themselves and have to arrive as child elements.
            fragment += QStringLiteral("<%1>%2</%1>").arg(rowFields[i], row.fields[i]);
        }
        return fragment;
    }

    QString stat(const char* name) { return client.text(statsPath.chopped(1) + "/" + name); }

    // The client is built from the sandbox, so the sandbox is declared first and outlives it.
    // googletest makes a new fixture for each test, which gives each test a sandbox of its own: an
    // update or addition in one does not show in another.
    RunningSandbox sandbox;
    SandboxClient client{sandbox};
};

TEST_F(SandboxOperations, ListingHoldsTheSamplesAtTheWindowsPaths)
{
    const std::vector<Row> rows = listRows();
    ASSERT_EQ(rows.size(), 6u);
    QSet<QString> statuses;
    QSet<QString> ids;
    for (const Row& row : rows) {
        statuses << row.field("status");
        ids << row.field("id");
    }
    EXPECT_EQ(statuses, (QSet<QString>{"Active", "Pending", "Ended", "Paused", "Deleted", "Suspended"}));
    EXPECT_EQ(ids.size(), 6);

    // Days with the account's offset, as the window shows them; no day, no targeting: nil, read as "".
    const Row first = rows.front();
    EXPECT_EQ(first.fields,
              (QStringList{"1001", "Spring Sale", "Active", "2005-01-01-08:00", "2005-06-30-08:00", "5000000",
                           "<languages>en</languages><languages>fr</languages>",
                           "<countries>US</countries><countries>CA</countries>"}));
    const Row fishAndChips = rowWithId("1002");
    EXPECT_EQ(fishAndChips.field("name"), "Fish & Chips <Lunch>");
    EXPECT_EQ(fishAndChips.field("endDay"), "");
    EXPECT_EQ(fishAndChips.field("geoTargeting"), "<cities>London</cities><countries>GB</countries>");
    EXPECT_EQ(rowWithId("1004").field("languageTargeting"), "");
}

TEST_F(SandboxOperations, EveryListedCampaignCarriesAFurtherElement)
{
    ASSERT_EQ(client.call("getAllAdWordsCampaigns", {{"dummy", "1"}}), "");
    const int count = client.childCount(listingPath);
    ASSERT_GT(count, 0);
    for (int i = 1; i <= count; ++i) {
        // Nine children or more: the eight of a row and at least one that a row leaves out. A
        // listing cut down to the eight would still pass the test above, which reads by name.
        EXPECT_GT(client.childCount(QStringLiteral("%1[%2]/").arg(listingPath).arg(i)), 8) << i;
    }
}

// Asked as the window and the description name the parameter ("id") and as earlier descriptions did
// ("campaignId").
TEST_F(SandboxOperations, OptimizeAdServingAnswersEachCampaignsFlag)
{
    for (const Campaign& campaign : sampleCampaigns()) {
        const QString id = QString::number(campaign.id);
        for (const char* parameter : {"id", "campaignId"}) {
            ASSERT_EQ(client.call("getOptimizeAdServing", {{parameter, id}}), "");
            client.text("/Envelope/Body/getOptimizeAdServingResponse/");
            EXPECT_EQ(client.text("/Envelope/Body/getOptimizeAdServingResponse/getOptimizeAdServingReturn"),
                      campaign.optimizeAdServing ? "true" : "false")
                << id.toStdString() << " by " << parameter;
        }
    }
}

TEST_F(SandboxOperations, StatsAreAtTheWindowsPathsAndAddUpOverDays)
{
    struct Figures {
        qint64 impressions, clicks, conversions, cost;
    };
    const auto figures = [this](const QString& id, const QString& start, const QString& end) {
        EXPECT_EQ(
            client.call("getCampaignStats",
                        {{"campaignIds", id}, {"startDay", start}, {"endDay", end}, {"inPST", "False"}}),
            "");
        client.text(statsPath);
        EXPECT_EQ(stat("id"), id);
        // toLongLong() answers 0 for text that is no number, so the flags tell a missing figure
        // from a true zero.
        bool ok[4] = {};
        const Figures result{stat("impressions").toLongLong(&ok[0]), stat("clicks").toLongLong(&ok[1]),
                             stat("conversions").toLongLong(&ok[2]), stat("cost").toLongLong(&ok[3])};
        EXPECT_TRUE(ok[0] && ok[1] && ok[2] && ok[3]);
        return result;
    };
    const Figures both = figures("1001", "2005-01-31", "2005-02-01");
    // Both texts belong to the reply of the call just made; the next figures() call asks for
    // another, so they are read before it.
    const double position = stat("averagePosition").toDouble();
    const double rate = stat("conversionRate").toDouble();
    EXPECT_GE(position, 1.0);
    EXPECT_LT(position, 10.0);
    // The rate is a fraction, not a percentage: 3 conversions from 120 clicks give 0.025. Without
    // clicks it is 0, which also avoids dividing by zero.
    EXPECT_NEAR(rate, both.clicks ? double(both.conversions) / double(both.clicks) : 0.0, 1e-4);

    const Figures first = figures("1001", "2005-01-31", "2005-01-31");
    const Figures second = figures("1001", "2005-02-01", "2005-02-01");
    // The sums agree because the end day belongs to the period, so that a period of one day has
    // the same start and end.
    EXPECT_EQ(both.impressions, first.impressions + second.impressions);
    EXPECT_EQ(both.clicks, first.clicks + second.clicks);
    EXPECT_EQ(both.conversions, first.conversions + second.conversions);
    EXPECT_EQ(both.cost, first.cost + second.cost);

    const Figures again = figures("1001", "2005-01-31", "2005-02-01");
    EXPECT_EQ(again.impressions, both.impressions);
    EXPECT_EQ(again.cost, both.cost);
}

TEST_F(SandboxOperations, StatsForSeveralCampaignsComeInTheirOrder)
{
    // The ids go in descending order, so a reply sorted by id would fail.
    ASSERT_EQ(client.call("getCampaignStats", {{"campaignIds", "1003"},
                                               {"campaignIds", "1001"},
                                               {"startDay", "2005-01-31"},
                                               {"endDay", "2005-02-01"},
                                               {"inPST", "true"}}),
              "");
    EXPECT_EQ(client.childCount("/Envelope/Body/getCampaignStatsResponse/"), 2);
    EXPECT_EQ(client.text("/Envelope/Body/getCampaignStatsResponse/[1]/id"), "1003");
    EXPECT_EQ(client.text("/Envelope/Body/getCampaignStatsResponse/[2]/id"), "1001");
}

TEST_F(SandboxOperations, UpdateAsTheWindowSendsItShowsInTheNextListing)
{
    const std::vector<Row> before = listRows();
    Row changed = rowWithId("1001");
    changed.fields = {"1001",
                      "Spring Sale Renamed",
                      "Paused",
                      "2005-02-01",
                      "2005-07-31",
                      "2500000",
                      changed.field("languageTargeting"),
                      "<countries>FR</countries><regions>FR-75</regions>"};
    EXPECT_EQ(client.call("updateCampaign", {{"campaign", updateFragment(changed)}}, true), "");

    QStringList listed = changed.fields;
    // The days were sent bare and come back with the account's offset: 2005-02-01 is listed as
    // 2005-02-01-08:00.
    listed[3] += "-08:00";
    listed[4] += "-08:00";
    const std::vector<Row> after = listRows();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        // Rows are compared by position, so this also shows that the update moved no campaign.
        EXPECT_EQ(after[i].fields, after[i].field("id") == "1001" ? listed : before[i].fields);
    }
}

// The days as a listing gives them, offset and all, are taken back as they stand.
TEST_F(SandboxOperations, UpdateWithTheListedDaysKeepsThem)
{
    const Row listed = rowWithId("1003");
    EXPECT_EQ(client.call("updateCampaign", {{"campaign", updateFragment(listed)}}, true), "");
    EXPECT_EQ(rowWithId("1003").fields, listed.fields);
}

TEST_F(SandboxOperations, UpdateWithEmptyDaysAndTargetingClearsThem)
{
    Row changed = rowWithId("1003");
    // The elements are still sent, only empty, and that is what clears them; an element left out
    // keeps its value, as the next test shows.
    changed.fields[3] = changed.fields[4] = changed.fields[6] = changed.fields[7] = "";
    EXPECT_EQ(client.call("updateCampaign", {{"campaign", updateFragment(changed)}}, true), "");
    EXPECT_EQ(rowWithId("1003").fields, changed.fields);
}

TEST_F(SandboxOperations, UpdateOfSomeElementsKeepsTheOthers)
{
    Row expected = rowWithId("1004");
    EXPECT_EQ(client.call("updateCampaign", {{"campaign", "<id>1004</id><status>Active</status>"}}, true),
              "");
    expected.fields[2] = "Active";
    EXPECT_EQ(rowWithId("1004").fields, expected.fields);
}

TEST_F(SandboxOperations, AddedCampaignIsTheFirstChildOfTheReplyAndInTheNextListing)
{
    const std::size_t before = listRows().size();
    const QString fragment =
        "<dailyBudget>1000000</dailyBudget><name>APITestAdd</name><status>Paused</status>";
    ASSERT_EQ(client.call("addCampaign", {{"campaign", fragment}}, true), "");
    client.text("/Envelope/Body/addCampaignResponse/[1]/");
    const QString id = client.text("/Envelope/Body/addCampaignResponse/[1]/id");
    ASSERT_EQ(client.call("addCampaign", {{"campaign", fragment}}, true), "");
    const QString secondId = client.text("/Envelope/Body/addCampaignResponse/[1]/id");
    EXPECT_NE(id, secondId);

    const std::vector<Row> after = listRows();
    ASSERT_EQ(after.size(), before + 2);
    // New campaigns are listed after the existing ones, so the old count is the index of the
    // first: with six samples, the additions are at 6 and 7.
    EXPECT_EQ(after[before].fields, (QStringList{id, "APITestAdd", "Paused", "", "", "1000000", "", ""}));
    EXPECT_EQ(after[before + 1].field("id"), secondId);

    ASSERT_EQ(client.call("getOptimizeAdServing", {{"id", id}}), "");
    EXPECT_EQ(client.text("/Envelope/Body/getOptimizeAdServingResponse/getOptimizeAdServingReturn"), "false");
}

TEST_F(SandboxOperations, LatencyDelaysEveryReply)
{
    SandboxConfig config = RunningSandbox::defaultConfig();
    config.latencyMs = 300;
    RunningSandbox slow(config);
    SandboxClient slowClient(slow);
    // Started after the sandbox and the client are built, so that only the call is timed. The
    // check is a lower bound alone, which a slow machine cannot break.
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(slowClient.call("getAllAdWordsCampaigns", {{"dummy", "1"}}), "");
    EXPECT_GE(timer.elapsed(), 300);
}

}  // namespace
