// Many clients at once on loopback, mixing listings, updates and additions: every request succeeds and
// the store ends consistent.

#include "MixedLoad.h"
#include "SampleCampaigns.h"
#include "SandboxClient.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>
#include <vector>

namespace {

constexpr int initialCampaigns = 200;

const QString listingPath = QStringLiteral("/Envelope/Body/getAllAdWordsCampaignsResponse/");

SandboxConfig loadConfig()
{
    SandboxConfig config = RunningSandbox::defaultConfig();
    config.campaigns = syntheticCampaigns(initialCampaigns);
    return config;
}

// The store after the clients are done: the initial campaigns and the `added` ones, each id once, and
// every campaign in `expectedNames` (id -> name) named so.
void expectConsistentStore(const RunningSandbox& sandbox, int added,
                           const std::map<QString, QString>& expectedNames)
{
    SandboxClient check(sandbox);
    ASSERT_EQ(check.call("getAllAdWordsCampaigns", {{"dummy", "1"}}), "");
    const int count = check.childCount(listingPath);
    ASSERT_EQ(count, initialCampaigns + added);
    std::map<QString, QString> names;  // id -> name
    for (int i = 1; i <= count; ++i) {
        names[check.text(QStringLiteral("%1[%2]/id").arg(listingPath).arg(i))] =
            check.text(QStringLiteral("%1[%2]/name").arg(listingPath).arg(i));
    }
    EXPECT_EQ(int(names.size()), count) << "ids are not unique";
    for (const auto& [id, name] : expectedNames) {
        EXPECT_EQ(names[id], name) << "campaign " << id.toStdString();
    }
}

// What one of our own clients did and saw.
struct ClientRun {
    int failures = 0;
    QString firstFailure;
    QString lastName;        // the last name it gave its own campaign
    QStringList addedIds;    // ids of the campaigns it added
    bool countsGrew = true;  // the listings it saw never shrank
};

// Client `index` owns the campaign with id index + 1: it renames it, lists everything and now and then
// adds a campaign of its own.
void runClient(const RunningSandbox& sandbox, int index, ClientRun& run)
{
    constexpr int requestsPerClient = 300;
    SandboxClient client(sandbox);
    const QString ownId = QString::number(index + 1);
    int lastCount = 0;
    const auto failed = [&run](const QString& fault) {
        if (!fault.isEmpty() && run.failures++ == 0) {
            run.firstFailure = fault;
        }
        return !fault.isEmpty();
    };
    for (int k = 0; k < requestsPerClient; ++k) {
        if (k % 3 == 0) {
            const QString name = QStringLiteral("client %1 round %2").arg(index).arg(k);
            if (!failed(client.call(
                    "updateCampaign",
                    {{"campaign", QStringLiteral("<id>%1</id><name>%2</name>").arg(ownId, name)}}, true))) {
                run.lastName = name;
            }
        } else if (k % 50 == 1) {
            const QString fragment =
                QStringLiteral(
                    "<dailyBudget>1000000</dailyBudget><name>added by %1</name><status>Paused</status>")
                    .arg(index);
            if (!failed(client.call("addCampaign", {{"campaign", fragment}}, true))) {
                run.addedIds << client.text("/Envelope/Body/addCampaignResponse/[1]/id");
            }
        } else if (!failed(client.call("getAllAdWordsCampaigns", {{"dummy", "1"}}))) {
            const int count = client.childCount(listingPath);
            run.countsGrew = run.countsGrew && count >= lastCount;
            lastCount = count;
        }
    }
}

TEST(SandboxLoad, OurClientsAtOnceAllSucceedAndLeaveAConsistentStore)
{
    constexpr int clients = 8;
    RunningSandbox sandbox(loadConfig());

    std::vector<ClientRun> runs(clients);
    // Each client's SoapClient lives and runs its event loops in its own thread.
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i) {
        threads.emplace_back([&sandbox, &runs, i] { runClient(sandbox, i, runs[std::size_t(i)]); });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }

    int added = 0;
    std::map<QString, QString> expectedNames;
    for (int i = 0; i < clients; ++i) {
        const ClientRun& run = runs[std::size_t(i)];
        EXPECT_EQ(run.failures, 0) << "client " << i << ": " << run.firstFailure.toStdString();
        EXPECT_TRUE(run.countsGrew) << "client " << i;
        added += int(run.addedIds.size());
        expectedNames[QString::number(i + 1)] = run.lastName;
        for (const QString& id : run.addedIds) {
            expectedNames[id] = QStringLiteral("added by %1").arg(i);
        }
    }
    EXPECT_GT(added, 0);
    expectConsistentStore(sandbox, added, expectedNames);
}

// 64 keep-alive connections open at once, as a parallel test run holds them: every one is taken up
// and answered. A connection whose handshake is left unanswered for seconds is a lost client. The
// sandbox closes a connection after 5 s idle, so the handshake time-out is shorter than that: a client
// must not get in only because others, waiting for all to be connected, fell idle.
TEST(SandboxLoad, SixtyFourKeepAliveConnectionsAreAllServedAndLeaveAConsistentStore)
{
    RunningSandbox sandbox(loadConfig());
    MixedLoad load;
    load.clients = 64;
    load.requestsPerClient = 300;
    load.connectTimeout = std::chrono::seconds(4);
    const LoadRun run = runMixedLoad(sandbox, load);

    int added = 0;
    std::map<QString, QString> expectedNames;
    for (int i = 0; i < load.clients; ++i) {
        const LoadClientRun& client = run.clients[std::size_t(i)];
        EXPECT_EQ(client.failures, 0) << "client " << i << ": " << client.firstFailure;
        added += int(client.addedIds.size());
        expectedNames[QString::number(i + 1)] = QString::fromStdString(client.lastName);
        for (const std::string& id : client.addedIds) {
            expectedNames[QString::fromStdString(id)] = QString::fromStdString(loadAddedName(i));
        }
    }
    EXPECT_EQ(added, load.clients * 6);
    expectConsistentStore(sandbox, added, expectedNames);
}

}  // namespace
