// A click's two queries without a window, against canned replies: the flag, then the statistics, in this
// order at the wire, and what a failure of either leaves.

#include "CampaignDetails.h"
#include "LoopbackService.h"
#include "ServiceReplies.h"

#include <QTest>

namespace {

using Statistics = std::array<QString, CampaignDetails::statisticCount>;

// The elements stand here in another order than in the expected arrays: cost comes first in the
// reply but last in Statistics. A reader that took values by position would show 350000 as the
// average position, so the rows below pass only if values are found by element name.
const std::string allSix =
    "<cost>350000</cost><averagePosition>2.5</averagePosition><impressions>100</impressions>"
    "<clicks>7</clicks><conversions>1</conversions><conversionRate>0.14</conversionRate>";
// Only conversionRate is left out; cost is still there, at the end. That makes it possible to tell
// a reader that stops at the missing element from one that skips it and goes on.
const std::string noConversionRate = "<averagePosition>2.5</averagePosition><impressions>100</impressions>"
                                     "<clicks>7</clicks><conversions>1</conversions><cost>350000</cost>";

}  // namespace

// Lets Statistics be the type of a test data column and of a QFETCH. The macro specializes a Qt
// template, so it has to stand at global scope, after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Statistics)

class CampaignDetailsTest : public QObject {
    Q_OBJECT

private slots:
    void asksForTheFlagThenTheStatistics_data()
    {
        QTest::addColumn<bool>("flagFails");
        QTest::addColumn<QString>("flagAnswer");
        QTest::addColumn<QString>("statistics");
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("flag");
        QTest::addColumn<Statistics>("shown");
        QTest::addColumn<QString>("failure");

        // Six null strings. QString compares null and empty as equal, so this matches statistics
        // that were never filled as well as ones set to empty text.
        const Statistics none;
        QTest::newRow("bothAnswered") << false << "true" << QString::fromStdString(allSix) << 2 << 1
                                      << Statistics{"2.5", "100", "7", "1", "0.14", "350000"} << "";
        // The comparison with "true" is case-sensitive: "True" gives flag 0. It is still an answer
        // and no failure, so the second request goes out and the statistics are shown.
        QTest::newRow("flagOtherThanExactlyTrue")
            << false << "True" << QString::fromStdString(allSix) << 2 << 0
            << Statistics{"2.5", "100", "7", "1", "0.14", "350000"} << "";
        QTest::newRow("flagRefusedAsksNoStatistics")
            << true << "" << QString() << 1 << 0 << none << "Error: soapenv:Server: No such campaign.";
        // Values are read in the order of the array, so the four before conversionRate stay. Cost
        // comes after it and remains empty, although the reply holds 350000.
        QTest::newRow("statisticMissingKeepsThoseBefore")
            << false << "true" << QString::fromStdString(noConversionRate) << 2 << 1
            << Statistics{"2.5", "100", "7", "1", "", ""}
            << "Error: The reply has no element at "
               "\"/Envelope/Body/getCampaignStatsResponse/getCampaignStatsReturn/conversionRate\"";
    }
    void asksForTheFlagThenTheStatistics()
    {
        QFETCH(bool, flagFails);
        QFETCH(QString, flagAnswer);
        QFETCH(QString, statistics);
        QFETCH(int, requests);
        QFETCH(int, flag);
        QFETCH(Statistics, shown);
        QFETCH(QString, failure);
        LoopbackService service;
        if (flagFails) {
            service.replyWithFault("No such campaign.");
        } else {
            service.replyWith(flagReply(flagAnswer.toStdString()));
        }
        // Queued in the refused row too, where it must stay unused: the request count of 1 below
        // shows that nobody asked for it.
        service.replyWith(statsReply(statistics.toStdString()));

        const CampaignDetails details = queryCampaignDetails(service.requests(), QStringLiteral("42"));

        QCOMPARE(int(details.optimizeAdServing), flag);
        QCOMPARE(details.statistics, shown);
        // An expected text is only a prefix of the real one. The empty case needs its own test,
        // because startsWith("") is true for any text and would let an unexpected failure pass.
        QVERIFY2(failure.isEmpty() ? details.failureText.isEmpty() : details.failureText.startsWith(failure),
                 qPrintable(details.failureText));
        QCOMPARE(service.requestCount(), requests);
        // Credentials are read once per request, not once per click: 2 reads when both queries go
        // out, 1 when the flag is refused.
        QCOMPARE(service.credentialReads, requests);
        const ReceivedCall asked = service.request(0);
        QCOMPARE(asked.operation(), QStringLiteral("getOptimizeAdServing"));
        QCOMPARE(asked.parameterNames(), QStringList{"id"});
        QCOMPARE(asked.parameter("id"), QStringLiteral("42"));
        if (requests == 2) {
            const ReceivedCall stats = service.request(1);
            QCOMPARE(stats.operation(), QStringLiteral("getCampaignStats"));
            QCOMPARE(stats.parameterNames(), (QStringList{"campaignIds", "startDay", "endDay", "inPST"}));
            QCOMPARE(stats.parameter("campaignIds"), QStringLiteral("42"));
            QCOMPARE(stats.parameter("startDay"), QStringLiteral("2005-01-31"));
            QCOMPARE(stats.parameter("endDay"), QStringLiteral("2005-02-01"));
        }
    }
};

// Runs under a QCoreApplication, so a widget cannot be made in this test.
QTEST_GUILESS_MAIN(CampaignDetailsTest)
#include "CampaignDetailsTest.moc"
