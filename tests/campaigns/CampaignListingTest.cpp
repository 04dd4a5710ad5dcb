// The listing procedure without a window, against canned replies: the rows it brings back and whether it
// completed, and the one request it sends, as the server received it.

#include "CampaignListing.h"
#include "LoopbackService.h"
#include "RowTexts.h"
#include "ServiceReplies.h"

#include <QTest>

namespace {

// Turns the rows into plain string lists, keeping their order, so that QCOMPARE can compare them
// with the expected lists in one step.
QList<QStringList> textsOf(const QVector<CampaignRow>& rows)
{
    QList<QStringList> texts;
    for (const CampaignRow& row : rows) {
        texts << rowTexts(row);
    }
    return texts;
}

}  // namespace

class CampaignListingTest : public QObject {
    Q_OBJECT

private slots:
    void bringsBackTheRowsInReplyOrder_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QString>("result");

        // The null text makes campaign() leave the geoTargeting element out of the reply. The
        // expected row, partOfTwo, holds an empty text there instead; the list comparison takes
        // null and empty as equal, so the difference matters only to the reply.
        QStringList withoutGeo = row("2", "Active");
        withoutGeo[CampaignRow::GeoTargeting] = QString();
        QStringList partOfTwo = withoutGeo;
        partOfTwo[CampaignRow::GeoTargeting] = QStringLiteral("");

        // The procedure leaves the sorting to its caller: rows come back as the reply holds them.
        QTest::newRow("threeCampaignsUnsorted")
            << QString::fromStdString(
                   listing(campaign("1", "Paused") + campaign("2", "Active") + campaign("3", "Ended")))
            << 200 << QList<QStringList>{row("1", "Paused"), row("2", "Active"), row("3", "Ended")} << true
            << "Ok.";
        // A reply without campaigns is a complete listing with zero rows, not an error.
        QTest::newRow("noCampaigns") << QString::fromStdString(listing("")) << 200 << QList<QStringList>{}
                                     << true << "Ok.";
        // Reading stops at the first missing element. Row 1 is whole, row 2 comes back with the
        // texts read so far and an empty geo targeting, and row 3 is absent although the reply
        // holds it in full. The [2] in the path counts campaigns from one.
        QTest::newRow("secondLacksItsGeoTargeting")
            << QString::fromStdString(
                   listing(campaign("1", "Paused") + campaign(withoutGeo) + campaign("3", "Ended")))
            << 200 << QList<QStringList>{row("1", "Paused"), partOfTwo} << false
            << "Error: The reply has no element at "
               "\"/Envelope/Body/getAllAdWordsCampaignsResponse/[2]/geoTargeting\"";
        QTest::newRow("soapFault") << QString::fromStdString(
            TestHttpsServer::faultEnvelope("soapenv:Server", "The login is not valid."))
                                   << 500 << QList<QStringList>{} << false
                                   << "Error: soapenv:Server: The login is not valid.";
    }
    void bringsBackTheRowsInReplyOrder()
    {
        QFETCH(QString, reply);
        QFETCH(int, httpStatus);
        QFETCH(QList<QStringList>, rows);
        QFETCH(bool, complete);
        QFETCH(QString, result);
        LoopbackService service;
        // Queued on the server directly, because the row brings its own HTTP status and a finished
        // envelope, which replyWith would wrap a second time.
        service.server.queueReply({httpStatus, "text/xml; charset=utf-8", reply.toStdString()});

        // A SOAP fault or an incomplete reply does not throw here; it comes back as complete ==
        // false with the reason in resultText.
        const CampaignListing listing = ShowAdWordsCampaigns(service.requests());

        QCOMPARE(textsOf(listing.rows), rows);
        QCOMPARE(listing.complete, complete);
        // Checked in two steps: the row fixes how the text begins, then the whole text must be
        // "Ok." or "Error: " followed by the client's last fault. The second check alone would
        // accept any fault, the wrong one included.
        QVERIFY2(listing.resultText.startsWith(result), qPrintable(listing.resultText));
        QCOMPARE(listing.resultText,
                 result == QLatin1String("Ok.") ? result : "Error: " + service.soap.lastFault());
        // One request, its one parameter, the credentials read for it once.
        QCOMPARE(service.requestCount(), 1);
        const ReceivedCall call = service.request(0);
        QCOMPARE(call.operation(), QStringLiteral("getAllAdWordsCampaigns"));
        QCOMPARE(call.parameterNames(), QStringList{"dummy"});
        QCOMPARE(call.parameter("dummy"), QStringLiteral("1"));
        QCOMPARE(service.credentialReads, 1);
    }

    // The password changes between two listings made through the same CampaignRequests object. The
    // second request can carry the new one only if the credentials are fetched at the call and not
    // kept from when the object was made.
    void credentialsAreReadAtEachListing()
    {
        LoopbackService service;
        service.replyWith("<getAllAdWordsCampaignsResponse/>");
        service.replyWith("<getAllAdWordsCampaignsResponse/>");
        const CampaignRequests requests = service.requests();

        ShowAdWordsCampaigns(requests);
        service.credentials.password = QStringLiteral("changed");
        ShowAdWordsCampaigns(requests);

        QCOMPARE(service.credentialReads, 2);
        QVERIFY(service.requestBody(0).find("<password>secret</password>") != std::string::npos);
        QVERIFY(service.requestBody(1).find("<password>changed</password>") != std::string::npos);
    }

    // Unlike a fault from the service, a request that cannot be built is not turned into a result
    // text: the exception passes through the procedure to the caller. No reply is queued, since
    // nothing may reach the server.
    void setUpFailureReachesTheCallerUnsent()
    {
        LoopbackService service;
        service.credentials.password = QString(QChar(0xD800));  // a lone surrogate cannot stand in XML
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ShowAdWordsCampaigns(service.requests()));
        QCOMPARE(service.requestCount(), 0);
    }
};

QTEST_GUILESS_MAIN(CampaignListingTest)
#include "CampaignListingTest.moc"
