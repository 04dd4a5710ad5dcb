// The client that KDSoap's kdwsdl2cpp makes of the sandbox's description, unchanged, against the sandbox
// program (CAMPAIGN_SANDBOX): the five operations, their replies read field by field, and a refusal.

#include "wsdl_CampaignService.h"

#include <KDSoapClient/KDSoapClientInterface.h>

#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

namespace {

TNS__Campaign listed(CampaignService& service, qint64 id)
{
    TNS__GetAllAdWordsCampaigns request;
    request.setDummy(1);
    for (const TNS__Campaign& campaign :
         service.getAllAdWordsCampaigns(request).getAllAdWordsCampaignsReturn()) {
        if (campaign.id() == id) {
            return campaign;
        }
    }
    return {};
}

}  // namespace

class KdsoapClientTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    QProcess sandbox;
    CampaignService service;

private slots:
    // A fresh account each run: nothing secret is kept in the code.
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        const QString caFile = folder.filePath(QStringLiteral("ca.pem"));
        const QString password = QUuid::createUuid().toString(QUuid::WithoutBraces);
        sandbox.start(qEnvironmentVariable("CAMPAIGN_SANDBOX"),
                      {"--port", "0", "--write-ca", caFile, "--email", "kdsoap@example.com", "--password",
                       password, "--token", "KDSOAP-TOKEN"});
        QVERIFY2(sandbox.waitForStarted(), qPrintable(sandbox.errorString()));
        QVERIFY(sandbox.waitForReadyRead(10000));
        const QString baseUri = QString::fromUtf8(sandbox.readLine()).trimmed();
        QVERIFY2(baseUri.startsWith(QLatin1String("https://127.0.0.1:")), qPrintable(baseUri));

        service.setEndPoint(baseUri + QStringLiteral("/CampaignService"));
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setCaCertificates(QSslCertificate::fromPath(caFile));
        service.clientInterface()->setSslConfiguration(tls);
        service.setEmailHeader(QStringLiteral("kdsoap@example.com"));
        service.setClientEmailHeader(QString());
        service.setPasswordHeader(password);
        service.setUseragentHeader(QStringLiteral("KDSoap"));
        service.setTokenHeader(QStringLiteral("KDSOAP-TOKEN"));
    }
    void cleanupTestCase()
    {
        sandbox.terminate();
        sandbox.waitForFinished(10000);
    }

    void listingHoldsTheSamplesFieldByField()
    {
        const TNS__Campaign spring = listed(service, 1001);
        QCOMPARE(service.lastError(), QString());
        QCOMPARE(spring.name(), QStringLiteral("Spring Sale"));
        QCOMPARE(spring.status().type(), TNS__CampaignStatus::Active);
        QCOMPARE(spring.startDay(), QDate(2005, 1, 1));
        QCOMPARE(spring.endDay(), QDate(2005, 6, 30));
        QCOMPARE(spring.dailyBudget(), 5000000);
        QCOMPARE(spring.languageTargeting().languages(), QStringList({"en", "fr"}));
        QCOMPARE(spring.geoTargeting().countries(), QStringList({"US", "CA"}));
        QCOMPARE(spring.enableSeparateContentBids(), false);

        const TNS__Campaign fish = listed(service, 1002);
        QCOMPARE(fish.name(), QStringLiteral("Fish & Chips <Lunch>"));
        QCOMPARE(fish.status().type(), TNS__CampaignStatus::Paused);
        QVERIFY(fish.endDay().isNull());
        QCOMPARE(fish.geoTargeting().cities(), QStringList{"London"});
        QCOMPARE(fish.geoTargeting().countries(), QStringList{"GB"});
    }

    void flagIsEachCampaigns_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<bool>("optimized");
        QTest::newRow("1001") << qint64(1001) << true;
        QTest::newRow("1002") << qint64(1002) << false;
    }
    void flagIsEachCampaigns()
    {
        QFETCH(qint64, id);
        QFETCH(bool, optimized);
        TNS__GetOptimizeAdServing request;
        request.setId(id);
        QCOMPARE(service.getOptimizeAdServing(request).getOptimizeAdServingReturn(), optimized);
        QCOMPARE(service.lastError(), QString());
    }

    void statisticsComeInTheOrderOfTheirIds()
    {
        TNS__GetCampaignStats request;
        request.setCampaignIds({1003, 1001});
        request.setStartDay(QDate(2005, 1, 31));
        request.setEndDay(QDate(2005, 2, 1));
        request.setInPST(false);
        const QList<TNS__StatsRecord> records = service.getCampaignStats(request).getCampaignStatsReturn();
        QCOMPARE(service.lastError(), QString());
        QCOMPARE(records.size(), 2);
        QCOMPARE(records[0].id(), 1003);
        QCOMPARE(records[1].id(), 1001);
        for (const TNS__StatsRecord& record : records) {
            QVERIFY(record.impressions() >= record.clicks() && record.clicks() >= record.conversions());
            QVERIFY(record.averagePosition() == 0
                    || (record.averagePosition() >= 1 && record.averagePosition() < 10));
        }
    }

    void updateShowsInTheNextListing()
    {
        __CampaignFragment changes;
        changes.setId(1004);
        changes.setName(QStringLiteral("Garden Tools Renamed"));
        changes.setEndDay(TNS__DayOrNone(QStringLiteral("2005-10-31")));
        __GeoTargetFragment geo;
        geo.setMetros({"807"});
        changes.setGeoTargeting(geo);
        TNS__CampaignParameter request;
        request.setCampaign(changes);
        service.updateCampaign(request);
        QCOMPARE(service.lastError(), QString());

        const TNS__Campaign updated = listed(service, 1004);
        QCOMPARE(updated.name(), QStringLiteral("Garden Tools Renamed"));
        QCOMPARE(updated.endDay(), QDate(2005, 10, 31));
        QCOMPARE(updated.geoTargeting().metros(), QStringList{"807"});
        QCOMPARE(updated.status().type(), TNS__CampaignStatus::Pending);
    }

    void additionGivesTheNewCampaignWithItsId()
    {
        __CampaignFragment campaign;
        campaign.setDailyBudget(1000000);
        campaign.setName(QStringLiteral("APITestAdd"));
        campaign.setStatus(TNS__CampaignStatus::Paused);
        TNS__CampaignParameter request;
        request.setCampaign(campaign);
        const TNS__Campaign added = service.addCampaign(request).addCampaignReturn();
        QCOMPARE(service.lastError(), QString());
        QVERIFY(added.id() > 1006);
        QCOMPARE(added.name(), QStringLiteral("APITestAdd"));
        QCOMPARE(added.status().type(), TNS__CampaignStatus::Paused);
        QCOMPARE(added.dailyBudget(), 1000000);
        QCOMPARE(listed(service, added.id()).name(), QStringLiteral("APITestAdd"));
    }

    void refusalIsAFault()
    {
        TNS__GetOptimizeAdServing request;
        request.setId(4242);
        service.getOptimizeAdServing(request);
        QCOMPARE(service.lastFaultCode(), QStringLiteral("soapenv:Server.userException"));
        QVERIFY2(service.lastError().contains(QLatin1String("there is no campaign with id 4242")),
                 qPrintable(service.lastError()));
    }
};

QTEST_GUILESS_MAIN(KdsoapClientTest)
#include "KdsoapClientTest.moc"
