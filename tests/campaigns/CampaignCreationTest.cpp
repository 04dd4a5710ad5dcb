// The creation without a window, against canned replies: the fixed test campaign as the one parameter of
// the one request, and its result text.

#include "CampaignCreation.h"
#include "LoopbackService.h"

#include <QTest>

class CampaignCreationTest : public QObject {
    Q_OBJECT

private slots:
    void sendsTheTestCampaignOnce_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("result");

        QTest::newRow("added") << "<addCampaignResponse><addCampaignReturn><id>77</id></addCampaignReturn>"
                                  "</addCampaignResponse>"
                               << "Ok.";
        // The path in the message ends in [1], the first child of the response element, whatever
        // its name. Its absence is an error even though the call itself was answered.
        QTest::newRow("replyWithoutTheNewCampaign")
            << "<addCampaignResponse/>"
            << "Error: The reply has no element at \"/Envelope/Body/addCampaignResponse/[1]/\"";
    }
    void sendsTheTestCampaignOnce()
    {
        QFETCH(QString, reply);
        QFETCH(QString, result);
        LoopbackService service;
        service.replyWith(reply.toStdString());

        // The fragment goes in as markup: its elements must come out as the content of the
        // campaign parameter, not as escaped text.
        const QString status = addCampaign(service.requests(), QString::fromLatin1(testCampaignFragment));

        // Only the start is compared, so the error text may go on after the path.
        QVERIFY2(status.startsWith(result), qPrintable(status));
        QCOMPARE(service.requestCount(), 1);
        // The credentials are fetched once for the one request, not again while the reply is
        // handled.
        QCOMPARE(service.credentialReads, 1);
        const ReceivedCall call = service.request(0);
        QCOMPARE(call.operation(), QStringLiteral("addCampaign"));
        QCOMPARE(call.parameterNames(), QStringList{"campaign"});
        QCOMPARE(call.parameter("campaign"),
                 canonicalMarkup(
                     "<dailyBudget>1000000</dailyBudget><name>APITestAdd</name><status>Paused</status>"));
    }
};

QTEST_GUILESS_MAIN(CampaignCreationTest)
#include "CampaignCreationTest.moc"
