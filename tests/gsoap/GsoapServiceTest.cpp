// The window's four commands against the service that gSOAP's soapcpp2 makes of the sandbox's
// description: what the window shows of its replies, and what the service read of each request.

#include "CampaignDay.h"
#include "CampaignStats.h"
#include "RecordingGsoapService.h"
#include "SampleCampaigns.h"
#include "ServiceDescription.h"
#include "WindowDriver.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

using Call = RecordingGsoapService::Call;

// Keeps the fields in the order the service read them, so a comparison covers order as well as
// names and values.
QStringList texts(const std::vector<std::pair<std::string, std::string>>& fields)
{
    QStringList list;
    for (const auto& [name, value] : fields) {
        list << QString::fromStdString(name + "=" + value);
    }
    return list;
}

QString dayShown(const std::string& day)
{
    // A campaign without a day has an empty cell, with no zone offset on its own.
    return day.empty() ? QString() : QString::fromStdString(day + std::string(accountZoneOffset));
}

// What the window shows of a targeting setting: the reply's entries as markup, grouped by kind in the
// order of the reply's type.
QString targetingShown(const Targeting& targeting, std::initializer_list<const char*> kinds)
{
    QString markup;
    for (const char* kind : kinds) {
        for (const TargetingEntry& entry : targeting) {
            if (entry.element == kind) {
                // Both arguments are filled in by one call, so a "%1" inside a value would not be
                // replaced in turn. The value is not escaped, which holds for targeting without
                // "&" or "<". Language "en" gives "<languages>en</languages>".
                markup += QStringLiteral("<%1>%2</%1>").arg(kind, QString::fromStdString(entry.value));
            }
        }
    }
    return markup;
}

QStringList rowShown(const Campaign& campaign)
{
    // The cells must stand in the order of the window's columns, as CampaignRow numbers them.
    return {QString::number(campaign.id),
            QString::fromStdString(campaign.name),
            QString::fromStdString(campaign.status),
            dayShown(campaign.startDay),
            dayShown(campaign.endDay),
            QString::number(campaign.dailyBudget),
            targetingShown(campaign.languageTargeting, {"languages"}),
            targetingShown(campaign.geoTargeting, {"cities", "countries", "metros", "regions"})};
}

int rowOf(const QList<QStringList>& rows, std::int64_t id)
{
    for (int row = 0; row < rows.size(); ++row) {
        if (rows[row][CampaignRow::Id] == QString::number(id)) {
            return row;
        }
    }
    return -1;
}

// Serves both as the service's starting campaigns and as the source of what is expected, so the
// two cannot drift apart.
const std::vector<Campaign>& campaigns()
{
    static const std::vector<Campaign> samples = sampleCampaigns();
    return samples;
}

}  // namespace

// Qt Test calls init() before and cleanup() after each test slot, so each starts with an empty
// call log and the sample campaigns. A test works the window's controls, then compares what it
// shows and what the service recorded.
class GsoapServiceTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RecordingGsoapService> service;
    std::unique_ptr<WindowDriver> window;
    // The header as the service reads it, with entities already resolved. The email, client email,
    // password and token must be kept in step with what init() enters into the fields.
    const QStringList headerSent{"email=ann@example.com", "clientEmail=", "password=pw & <secret>",
                                 "useragent=Test Quillon SSL SOAP", "token=ANN-TOKEN"};

    void press(const char* button) { window->press(control<QPushButton>(window->form, button)); }

    // Connect, then a click on the campaign's row; gives the number of calls before the click.
    std::size_t showCampaign(std::int64_t id)
    {
        press("cmdGetAll");
        // Counted after the listing, so this number is also the index of the first call that the
        // click causes.
        const std::size_t before = service->calls().size();
        const int row = rowOf(window->listedRows(), id);
        // Without the row nothing is clicked, and the caller's comparisons then fail.
        if (row >= 0) {
            window->click(row);
        }
        return before;
    }

    Call lastCall() const
    {
        const std::vector<Call> calls = service->calls();
        // With no call recorded an empty one is given, so a test fails on the operation's name
        // instead of reading past the end.
        return calls.empty() ? Call{} : calls.back();
    }

private slots:
    void init()
    {
        // The service must run first: its port goes into the window's address and its CA
        // certificate into what the window accepts.
        service = std::make_unique<RecordingGsoapService>(campaigns());
        // The address is local, but the namespace must stay the one of the description, since the
        // service matches request elements by it.
        const ServiceBaseUri base =
            ServiceBaseUri(QStringLiteral("https://127.0.0.1:%1/api/adwords/v4").arg(service->port()))
                .withNamespace(QString::fromLatin1(serviceNamespace));
        window = std::make_unique<WindowDriver>(
            base, QSslCertificate::fromData(QByteArray::fromStdString(service->caPem()), QSsl::Pem));
        control<QLineEdit>(window->form, "txtEmail")->setText(QStringLiteral("ann@example.com"));
        control<QLineEdit>(window->form, "txtClientEmail")->clear();
        control<QLineEdit>(window->form, "txtPassword")->setText(QStringLiteral("pw & <secret>"));
        control<QLineEdit>(window->form, "txtToken")->setText(QStringLiteral("ANN-TOKEN"));
    }
    void cleanup()
    {
        // The window goes first, so that it never outlives the service it talks to.
        window.reset();
        service.reset();
    }

    void connectListsTheServicesCampaignsSortedByStatus()
    {
        press("cmdGetAll");
        QCOMPARE(window->form.statusText(), QStringLiteral("Ok."));
        QList<QStringList> expected;
        for (const Campaign& campaign : campaigns()) {
            expected << rowShown(campaign);
        }
        // Stable, so campaigns of equal status keep the order in which the service gave them; the
        // window has to do the same.
        std::stable_sort(expected.begin(), expected.end(), [](const QStringList& a, const QStringList& b) {
            return a[CampaignRow::Status] < b[CampaignRow::Status];
        });
        QCOMPARE(window->listedRows(), expected);

        const std::vector<Call> calls = service->calls();
        // Connecting must cost exactly one request.
        QCOMPARE(calls.size(), std::size_t(1));
        QCOMPARE(calls[0].operation, std::string("getAllAdWordsCampaigns"));
        QCOMPARE(texts(calls[0].header), headerSent);
        QCOMPARE(texts(calls[0].fields), QStringList{"dummy=1"});
    }

    void clickShowsTheFlagAndTheStatisticsOfTheRowsId()
    {
        for (const Campaign& campaign : {campaigns()[0], campaigns()[1]}) {
            // Each round lists again before it clicks. In the first, the listing is call 0 and the
            // click makes calls 1 and 2; in the second, the listing is call 3, so the count is 4
            // and the click makes calls 4 and 5.
            const std::size_t before = showCampaign(campaign.id);
            QCOMPARE(control<QCheckBox>(window->form, "cbOptimized")->isChecked(),
                     campaign.optimizeAdServing);
            const CampaignStats stats =
                campaignStats(campaign.id, *dayNumber("2005-01-31"), *dayNumber("2005-02-01"));
            const QStringList shown = window->statisticsOnShow();
            // Has to come before the cells are read by index; a failed QCOMPARE leaves the test.
            QCOMPARE(shown.size(), 6);
            // gSOAP writes a double with all its digits; read back, it is the very number.
            QCOMPARE(shown[0].toDouble(), stats.averagePosition);
            QCOMPARE(shown[1], QString::number(stats.impressions));
            QCOMPARE(shown[2], QString::number(stats.clicks));
            QCOMPARE(shown[3], QString::number(stats.conversions));
            QCOMPARE(shown[4].toDouble(), stats.conversionRate);
            QCOMPARE(shown[5], QString::number(stats.cost));

            const std::vector<Call> calls = service->calls();
            // One click makes two requests, the flag first and then the statistics.
            QCOMPARE(calls.size(), before + 2);
            const QString id = QString::number(campaign.id);
            QCOMPARE(calls[before].operation, std::string("getOptimizeAdServing"));
            QCOMPARE(texts(calls[before].fields), QStringList{"id=" + id});
            QCOMPARE(calls[before + 1].operation, std::string("getCampaignStats"));
            QCOMPARE(texts(calls[before + 1].fields), QStringList({"campaignIds=" + id, "startDay=2005-01-31",
                                                                   "endDay=2005-02-01", "inPST=false"}));
            QCOMPARE(texts(calls[before + 1].header), headerSent);
        }
    }

    // A campaign without an end day, a name with "&" and "<", targeting of two kinds: the service reads
    // each of the eight fields as the details show them, the day cut to ten characters.
    void updateIsReadFieldByField()
    {
        const Campaign& campaign = campaigns()[1];
        showCampaign(campaign.id);
        // The only field edited; the others go out as the click on the row filled them in.
        control<QLineEdit>(window->form, "txtDailyBudget")->setText(QStringLiteral("2750000"));
        press("cmdUpdateCampaign");
        QCOMPARE(window->form.statusText(), QStringLiteral("Campaign updated."));
        // Being the last call also shows that the window requests nothing more after the update.
        const Call call = lastCall();
        QCOMPARE(call.operation, std::string("updateCampaign"));
        QCOMPARE(texts(call.header), headerSent);
        // An element that holds others is recorded with an empty value, followed by its children
        // under its path. The missing end day is still sent, as an empty element.
        QCOMPARE(
            texts(call.fields),
            QStringList({"campaign/id=1002", "campaign/name=Fish & Chips <Lunch>", "campaign/status=Paused",
                         "campaign/startDay=2005-02-01", "campaign/endDay=", "campaign/dailyBudget=2750000",
                         "campaign/languageTargeting=", "campaign/languageTargeting/languages=en",
                         "campaign/geoTargeting=", "campaign/geoTargeting/cities=London",
                         "campaign/geoTargeting/countries=GB"}));
    }

    void addNewSendsTheFixedCampaign()
    {
        press("cmdAddNew");
        QCOMPARE(window->form.statusText(), QStringLiteral("Ok."));
        const Call call = lastCall();
        QCOMPARE(call.operation, std::string("addCampaign"));
        QCOMPARE(texts(call.header), headerSent);
        // The whole list is compared, so a day, a targeting setting or an id sent along would fail
        // here.
        QCOMPARE(texts(call.fields), QStringList({"campaign/name=APITestAdd", "campaign/status=Paused",
                                                  "campaign/dailyBudget=1000000"}));
    }
};

// Makes the application object that widgets need before any of them is built. The moc output is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(GsoapServiceTest)
#include "GsoapServiceTest.moc"
