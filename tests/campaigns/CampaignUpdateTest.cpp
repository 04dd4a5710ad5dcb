// The update without a window: its fragment from the plain texts, and its requests against canned replies,
// each as the server received it, in the order sent.

#include "CampaignUpdate.h"
#include "LoopbackService.h"

#include <QTest>

#include <stdexcept>

namespace {

// Copies the strings in list order into the form that campaignUpdateFragment takes. std::copy
// checks no sizes, so the list must not hold more strings than Texts has room for.
CampaignRow::Texts texts(const QStringList& eight)
{
    CampaignRow::Texts campaign;
    std::copy(eight.begin(), eight.end(), campaign.begin());
    return campaign;
}

// The texts in CampaignRow order, which is also the order of the fragment's elements. The start
// day carries a time part that the fragment must drop, and the two targeting texts are markup, not
// plain text.
const QStringList spring{"42",
                         "Spring",
                         "Active",
                         "2005-01-01T00:00:00Z",
                         "2005-12-31",
                         "5000000",
                         "<languages><language>en</language></languages>",
                         "<countries><country>US</country></countries>"};

}  // namespace

class CampaignUpdateTest : public QObject {
    Q_OBJECT

private slots:
    void fragmentHoldsTheEightElementsInOrder_data()
    {
        QTest::addColumn<QStringList>("campaign");
        QTest::addColumn<QString>("fragment");

        // "2005-01-01T00:00:00Z" is cut to "2005-01-01", while the end day already has ten
        // characters and stays as it is. The targeting texts go in as markup: their angle brackets
        // are not escaped.
        QTest::newRow("daysCutToTenCharacters")
            << spring
            << "<id>42</id><name>Spring</name><status>Active</status><startDay>2005-01-01</startDay>"
               "<endDay>2005-12-31</endDay><dailyBudget>5000000</dailyBudget>"
               "<languageTargeting><languages><language>en</language></languages></languageTargeting>"
               "<geoTargeting><countries><country>US</country></countries></geoTargeting>";
        // An empty text still gives its element, with nothing inside; it is not left out.
        QTest::newRow("allButTheIdEmpty")
            << QStringList{"7", "", "", "", "", "", "", ""}
            << "<id>7</id><name></name><status></status><startDay></startDay><endDay></endDay>"
               "<dailyBudget></dailyBudget><languageTargeting></languageTargeting><geoTargeting></"
               "geoTargeting>";
        // Plain texts are escaped, so "1&2" becomes "1&amp;2", and the blanks around the name and
        // the budget are kept: " 10 " is sent as typed.
        QTest::newRow("typedTextsEscapedAndUntrimmed")
            << QStringList{"1&2", " A <b> & C ", "Paused", "", "", " 10 ", "", ""}
            << "<id>1&amp;2</id><name> A &lt;b&gt; &amp; C "
               "</name><status>Paused</status><startDay></startDay>"
               "<endDay></endDay><dailyBudget> 10 </dailyBudget><languageTargeting></languageTargeting>"
               "<geoTargeting></geoTargeting>";
    }
    void fragmentHoldsTheEightElementsInOrder()
    {
        QFETCH(QStringList, campaign);
        QFETCH(QString, fragment);
        QCOMPARE(campaignUpdateFragment(texts(campaign)), fragment);
    }

    // An unclosed element would break the markup around it, so the fragment is refused as a whole.
    // The message has to begin with the name of the offending text, here the geo targeting.
    void targetingThatIsNotWellFormedIsRefusedNamed()
    {
        QStringList campaign = spring;
        campaign[CampaignRow::GeoTargeting] = QStringLiteral("<countries>");
        try {
            campaignUpdateFragment(texts(campaign));
            QFAIL("a targeting text that is not well-formed went into the fragment");
        } catch (const std::runtime_error& refused) {
            QVERIFY2(QString::fromUtf8(refused.what()).startsWith("Geo targeting is not well-formed"),
                     refused.what());
        }
    }

    // Two presses in a row, the password changed between them: two requests in order, each the one
    // parameter "campaign" with the fragment as markup, each with the credentials of its moment.
    void eachUpdateIsOneRequestWithTheCredentialsOfItsMoment()
    {
        LoopbackService service;
        service.replyWith("<updateCampaignResponse/>");
        service.replyWithFault("Budget too low.");
        const CampaignRequests requests = service.requests();
        // Built once and sent twice, so that the two requests can differ only in their
        // credentials.
        const QString fragment = campaignUpdateFragment(texts(spring));

        QCOMPARE(updateCampaign(requests, fragment), QStringLiteral("Campaign updated."));
        service.credentials.password = QStringLiteral("changed");
        // A fault from the service is returned as text, not thrown, so the caller can show either
        // outcome in the same way.
        QCOMPARE(updateCampaign(requests, fragment),
                 QStringLiteral("Error: soapenv:Server: Budget too low."));

        QCOMPARE(service.requestCount(), 2);
        QCOMPARE(service.credentialReads, 2);
        for (int i = 0; i < 2; ++i) {
            const ReceivedCall call = service.request(i);
            QCOMPARE(call.operation(), QStringLiteral("updateCampaign"));
            QCOMPARE(call.parameterNames(), QStringList{"campaign"});
            // The expected fragment goes through canonicalMarkup before the comparison, so the
            // check is on the markup in its canonical form and not on the fragment's raw text.
            QCOMPARE(call.parameter("campaign"), canonicalMarkup(fragment));
        }
        QVERIFY(service.requestBody(0).find("<password>secret</password>") != std::string::npos);
        QVERIFY(service.requestBody(1).find("<password>changed</password>") != std::string::npos);
    }

    // The end tag does not match the start tag. This failure is on the sending side and is thrown
    // as a SoapFault, whereas a fault that the service replies with comes back as a text. No reply
    // is queued because the request must not leave.
    void fragmentThatIsNotWellFormedIsRefusedUnsent()
    {
        LoopbackService service;
        QVERIFY_THROWS_EXCEPTION(SoapFault,
                                 updateCampaign(service.requests(), QStringLiteral("<id>1</name>")));
        QCOMPARE(service.requestCount(), 0);
    }
};

QTEST_GUILESS_MAIN(CampaignUpdateTest)
#include "CampaignUpdateTest.moc"
