/*
 * Presses the window's cmdUpdateCampaign button against replies queued beforehand, and checks the
 * request sent, the status text and what the window still shows. Most tests take the same path:
 * showRows() fills the list, select() picks a campaign, type() writes the detail controls,
 * replyWith() queues the answer, and the press comes last. Two table-driven tests pair typed
 * fields with either the markup expected in the request or the start of a refusal text. The
 * remaining tests cover repeated presses, a very long targeting text on its way from listing to
 * update, and a success that must not alter the list.
 */
#include "CampaignTestWindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// Texts stand in the column order of CampaignRow, the two targeting texts last and empty. The id
// 42 is never typed by a test, so its presence in a request shows that it was taken from the
// selected row.
const QStringList spring{"42", "Spring", "Active", "2005-01-01", "2005-12-31", "5000000", "", ""};
// A different id from spring's, so a request built from the wrong row would carry 7 instead of 42.
const QStringList autumn{"7", "Autumn", "Paused", "2006-09-01", "2006-11-30", "250", "", ""};

const std::string updated = "<updateCampaignResponse/>";

// The seven detail fields in the order of the fragment: name, status, start, end, budget, language, geo.
struct DetailFields {
    // There is no id here because the detail fields do not supply it. A DetailFields{} leaves the
    // seven texts empty.
    QString name, status, startDay, endDay, dailyBudget, language, geo;
};

}  // namespace

// QTest keeps table cells by meta type, so addColumn and QFETCH need this declaration. It
// specialises a Qt template and therefore stands outside the unnamed namespace.
Q_DECLARE_METATYPE(DetailFields)

class UpdateCommandTest : public QObject {
    Q_OBJECT

    std::unique_ptr<CampaignTestWindow> window;

    // Finds the controls by object name and overwrites their texts. The tests call it after
    // choosing the row, so that these texts are the last ones written before the press.
    void type(const DetailFields& fields)
    {
        Form1& form = window->form;
        control<QLineEdit>(form, "txtName")->setText(fields.name);
        // findText gives -1 for a text the box does not list, and setCurrentIndex(-1) then leaves
        // no item chosen. A misspelt status in a table row would therefore show up as a missing
        // status in the request, not as an error here.
        control<QComboBox>(form, "cboStatus")
            ->setCurrentIndex(
                control<QComboBox>(form, "cboStatus")->findText(fields.status, Qt::MatchExactly));
        control<QLineEdit>(form, "txtStartDate")->setText(fields.startDay);
        control<QLineEdit>(form, "txtEndDate")->setText(fields.endDay);
        control<QLineEdit>(form, "txtDailyBudget")->setText(fields.dailyBudget);
        control<QLineEdit>(form, "txtLanguage")->setText(fields.language);
        control<QLineEdit>(form, "txtGeo")->setText(fields.geo);
    }

private slots:
    // QTest runs this before each test function and each table row, so lists, fields, queued
    // replies and request numbers start afresh and request(0) is the first one of that row.
    void init() { window = std::make_unique<CampaignTestWindow>(); }
    void cleanup() { window.reset(); }

    // Every fragment starts with id 42, as the test selects spring. An empty text is expected as
    // an empty element, not as a missing one.
    void sendsTheFieldsAsTyped_data()
    {
        QTest::addColumn<DetailFields>("fields");
        QTest::addColumn<QString>("fragment");  // as the service should receive it

        const QString longName = QString(300, QLatin1Char('n'));
        const QString longLanguages = QStringLiteral("<languages>")
                                      + QStringLiteral("<language>en</language>").repeated(50)
                                      + QStringLiteral("</languages>");

        // A day is sent as its first ten characters: "2005-12-31T23:59:59Z" has twenty and goes
        // out as "2005-12-31".
        QTest::newRow("daysWithTimesCutToTheDay")
            << DetailFields{"Spring", "Active", "2005-01-31T00:00:00Z", "2005-12-31T23:59:59Z", "5000000",
                            "",       ""}
            << "<id>42</id><name>Spring</name><status>Active</status><startDay>2005-01-31</startDay>"
               "<endDay>2005-12-31</endDay><dailyBudget>5000000</dailyBudget><languageTargeting/"
               "><geoTargeting/>";
        // Eight characters are under the limit, so "2005-1-3" goes out unpadded, and an empty day
        // stays empty.
        QTest::newRow("shortTenCharacterAndEmptyDays")
            << DetailFields{"Spring", "Paused", "2005-1-3", "", "1", "", ""}
            << "<id>42</id><name>Spring</name><status>Paused</status><startDay>2005-1-3</startDay><endDay/>"
               "<dailyBudget>1</dailyBudget><languageTargeting/><geoTargeting/>";
        // The start has twelve characters in 24 UTF-8 bytes; ten characters remain, where a cut at
        // ten bytes would leave five. In the end day the emoji counts as one, so nine characters
        // of the date follow it.
        QTest::newRow("daysCountedInCharacters")
            << DetailFields{"Spring",
                            "Ended",
                            QString::fromUtf8("äöüßäöüßäöüß"),
                            QString::fromUtf8("😀2005-01-31"),
                            "1",
                            "",
                            ""}
            << QString::fromUtf8("<id>42</id><name>Spring</name><status>Ended</status><startDay>äöüßäöüßäö"
                                 "</startDay><endDay>😀2005-01-3</endDay><dailyBudget>1</dailyBudget>"
                                 "<languageTargeting/><geoTargeting/>");
        // The emoji is the tenth character but fills the tenth and eleventh UTF-16 units. It is
        // kept whole and the 9 after it is dropped; a cut at ten units would leave half a
        // surrogate pair.
        QTest::newRow("aCharacterOfTwoUtf16UnitsCountsOnceAndIsNeverSplit")
            << DetailFields{"Spring", "Ended", QString::fromUtf8("2005-01-3😀9"), "2005-02-01", "1", "", ""}
            << QString::fromUtf8(
                   "<id>42</id><name>Spring</name><status>Ended</status><startDay>2005-01-3😀</startDay>"
                   "<endDay>2005-02-01</endDay><dailyBudget>1</dailyBudget>"
                   "<languageTargeting/><geoTargeting/>");
        // The budget has thirty digits, more than a 64-bit integer holds, so it has to travel as
        // text. The name and the languages show that the cut to ten characters applies to the days
        // alone.
        QTest::newRow("longTextsWhole")
            << DetailFields{longName, "Deleted", "", "", "123456789012345678901234567890", longLanguages, ""}
            << "<id>42</id><name>" + longName
                   + "</name><status>Deleted</status><startDay/><endDay/>"
                     "<dailyBudget>123456789012345678901234567890</dailyBudget><languageTargeting>"
                   + longLanguages + "</languageTargeting><geoTargeting/>";
        // Blanks count towards the ten characters: " 2005-01-31" loses its last digit to the
        // leading blank, while "2005-02-01 " loses its trailing blank as the eleventh character,
        // not through trimming.
        QTest::newRow("blanksKept")
            << DetailFields{"  Spring sale  ", "Pending", " 2005-01-31", "2005-02-01 ", " 1000 ", " ", "  "}
            << "<id>42</id><name>  Spring sale  </name><status>Pending</status><startDay> "
               "2005-01-3</startDay>"
               "<endDay>2005-02-01</endDay><dailyBudget> 1000 </dailyBudget><languageTargeting> "
               "</languageTargeting><geoTargeting>  </geoTargeting>";
        // The name is character data, so its markup characters must arrive escaped, unlike those
        // of the targeting fields.
        QTest::newRow("markupCharactersInTheName")
            << DetailFields{"Fish & Chips <new>", "Active", "", "", "1", "", ""}
            << "<id>42</id><name>Fish &amp; Chips "
               "&lt;new&gt;</name><status>Active</status><startDay/><endDay/>"
               "<dailyBudget>1</dailyBudget><languageTargeting/><geoTargeting/>";
        QTest::newRow("allEmptyButTheId") << DetailFields{}
                                          << "<id>42</id><name/><status/><startDay/><endDay/"
                                             "><dailyBudget/><languageTargeting/><geoTargeting/>";
        // Targeting texts become child elements without escaping. The geo text has two elements
        // side by side, so a targeting text need not have a single root.
        QTest::newRow("targetingSentAsMarkup")
            << DetailFields{"Spring",
                            "Suspended",
                            "",
                            "",
                            "1",
                            "<languages><language>en</language><language>fr</language></languages>",
                            "<countries><country>US</country></countries><cities/>"}
            << "<id>42</id><name>Spring</name><status>Suspended</status><startDay/><endDay/>"
               "<dailyBudget>1</dailyBudget><languageTargeting><languages><language>en</language>"
               "<language>fr</language></languages></languageTargeting><geoTargeting><countries>"
               "<country>US</country></countries><cities/></geoTargeting>";
    }
    void sendsTheFieldsAsTyped()
    {
        QFETCH(DetailFields, fields);
        QFETCH(QString, fragment);
        // Spring stands second, so a command that used the first row whatever the selection would
        // send id 7 and fail the comparison.
        window->showRows({autumn, spring});
        window->select(1);
        type(fields);
        window->replyWith(updated);

        window->press(control<QPushButton>(window->form, "cmdUpdateCampaign"));

        QCOMPARE(window->form.statusText(), QStringLiteral("Campaign updated."));
        // A failed QCOMPARE leaves the function, so request(0) below is read only once exactly one
        // request has been counted.
        QCOMPARE(window->requestCount(), 1);
        const ReceivedCall call = window->request(0);
        QCOMPARE(call.operation(), QStringLiteral("updateCampaign"));
        QCOMPARE(call.parameterNames(), QStringList{"campaign"});
        QCOMPARE(call.parameter("campaign"), canonicalMarkup(fragment));
    }

    void refusedBeforeAnythingIsSent_data()
    {
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<int>("selected");  // -1: none
        QTest::addColumn<DetailFields>("fields");
        QTest::addColumn<QString>("status");

        // Empty targeting gives no cause for complaint, which leaves the missing selection as the
        // reason for the refusal.
        const DetailFields plain{"Spring", "Active", "", "", "1", "", ""};
        QTest::newRow("noCampaignListed")
            << QList<QStringList>{} << -1 << plain << "Error: No campaign is selected.";
        QTest::newRow("noRowSelected")
            << QList<QStringList>{spring, autumn} << -1 << plain << "Error: No campaign is selected.";
        // The closing languages tag arrives while language is still open, so the text is not
        // well-formed.
        QTest::newRow("languageTargetingNotClosed")
            << QList<QStringList>{spring} << 0
            << DetailFields{"Spring", "Active", "", "", "1", "<languages><language>en</languages>", ""}
            << "Error: Language targeting";
        // Placed between the geoTargeting tags, this text would yield well-formed markup with a
        // second id, 7, inside the campaign. Checking the finished request would not notice it, so
        // the text must be well-formed by itself.
        QTest::newRow("geoTargetingClosingItsOwnElement")
            << QList<QStringList>{spring} << 0
            << DetailFields{"Spring", "Active", "", "", "1", "", "</geoTargeting><id>7</id><geoTargeting>"}
            << "Error: Geo targeting";
        // The ampersand begins no entity, and since targeting is sent as markup it is not escaped
        // on the way, as it would be in a name.
        QTest::newRow("bareAmpersandInTheLanguageTargeting")
            << QList<QStringList>{spring} << 0
            << DetailFields{"Spring", "Active", "", "", "1", "<languages>en & fr</languages>", ""}
            << "Error: Language targeting";
    }
    void refusedBeforeAnythingIsSent()
    {
        QFETCH(QList<QStringList>, rows);
        QFETCH(int, selected);
        QFETCH(DetailFields, fields);
        QFETCH(QString, status);
        window->showRows(rows);
        if (selected >= 0) {
            window->select(selected);
        }
        type(fields);
        // A reply is queued although none should be used: a request sent by mistake would be
        // answered and then show in the request count.
        window->replyWith(updated);

        window->press(control<QPushButton>(window->form, "cmdUpdateCampaign"));

        // The table gives only the start of the status text, as the targeting messages may go on
        // with details.
        QVERIFY2(window->form.statusText().startsWith(status), qPrintable(window->form.statusText()));
        QCOMPARE(window->requestCount(), 0);
        QVERIFY(window->isIdle());
    }

    // Replies are used in the order queued: the first press gets the success, the second the
    // fault. Equal bodies show that neither the first press nor its reply changed what the next
    // one sends.
    void eachPressSendsTheSameRequestAndShowsItsOwnResult()
    {
        window->showRows({spring});
        window->select(0);
        type({"Spring", "Active", "2005-01-31", "2005-12-31", "5000000", "", ""});
        window->replyWith(updated);
        window->replyWithFault("Budget too low");

        window->press(control<QPushButton>(window->form, "cmdUpdateCampaign"));
        QCOMPARE(window->form.statusText(), QStringLiteral("Campaign updated."));
        window->press(control<QPushButton>(window->form, "cmdUpdateCampaign"));

        QVERIFY2(isErrorText(window->form.statusText(), "Budget too low"),
                 qPrintable(window->form.statusText()));
        QVERIFY(window->isIdle());
        QCOMPARE(window->requestCount(), 2);
        QCOMPARE(window->requestBody(1), window->requestBody(0));
    }

    // A targeting text far longer than a text box holds by default (32767 characters) comes from the
    // listing into the details and goes back with Update, all of it.
    void longTargetingGoesFromTheListingToTheServiceWhole()
    {
        QString countries = QStringLiteral("<countries>");
        for (int i = 0; i < 2500; ++i) {
            countries += QStringLiteral("<country>Country number %1</country>").arg(i);
        }
        countries += QStringLiteral("</countries>");
        // Makes sure the text stays beyond the default limit if the loop is altered: 2500 elements
        // of 35 to 38 characters and the outer tags come to 93,913.
        QVERIFY(countries.size() > 90000);
        const QString languages = QStringLiteral("<languages><language>en</language></languages>");
        const QStringList listed{"42",         "Spring",  "Active",  "2005-01-01",
                                 "2005-12-31", "5000000", languages, countries};
        // Paired with the listed texts by index, so the names must keep the column order of
        // CampaignRow.
        const char* const elements[] = {
            "id", "name", "status", "startDay", "endDay", "dailyBudget", "languageTargeting", "geoTargeting"};
        QString campaign;
        for (int field = 0; field < CampaignRow::FieldCount; ++field) {
            // The two-argument arg() replaces both markers in one pass, so a percent sign and
            // digit within a listed text would not be taken for a marker. The result serves as the
            // listing's content and as the update expected at the end.
            campaign += QStringLiteral("<%1>%2</%1>").arg(QLatin1String(elements[field]), listed[field]);
        }
        window->replyWith("<getAllAdWordsCampaignsResponse><getAllAdWordsCampaignsReturn>"
                          + campaign.toStdString()
                          + "</getAllAdWordsCampaignsReturn></getAllAdWordsCampaignsResponse>");
        window->press(control<QPushButton>(window->form, "cmdGetAll"));
        QCOMPARE(window->form.statusText(), QStringLiteral("Ok."));
        QCOMPARE(window->listedRows(), QList<QStringList>{listed});

        // Clicking a row asks the service twice, so both replies have to be queued before the
        // click, in this order.
        window->replyWith("<getOptimizeAdServingResponse><getOptimizeAdServingReturn>true"
                          "</getOptimizeAdServingReturn></getOptimizeAdServingResponse>");
        window->replyWith("<getCampaignStatsResponse><getCampaignStatsReturn/></getCampaignStatsResponse>");
        window->click(0);
        // A box with the default limit would have cut the text here, before Update is pressed.
        QCOMPARE(control<QLineEdit>(window->form, "txtGeo")->text(), countries);

        window->replyWith(updated);
        window->press(control<QPushButton>(window->form, "cmdUpdateCampaign"));

        QCOMPARE(window->form.statusText(), QStringLiteral("Campaign updated."));
        // One request for the listing, two for the click and one for the update, which is
        // therefore number 3 counted from 0.
        QCOMPARE(window->requestCount(), 4);
        QCOMPARE(window->request(3).parameter("campaign"), canonicalMarkup(campaign));
    }

    void successLeavesTheListAndFieldsAsTheyAre()
    {
        window->showRows({spring, autumn});
        window->select(0);
        type({"Spring, renamed", "Paused", "2005-02-01", "2005-03-01", "6000000", "", ""});
        // Taken after typing and before the press, so the comparison covers the typed texts and
        // not those of the listing.
        const QList<QStringList> listed = window->listedRows();
        const QStringList shown = window->detailsOnShow();
        window->replyWith(updated);

        window->press(control<QPushButton>(window->form, "cmdUpdateCampaign"));

        QCOMPARE(window->form.statusText(), QStringLiteral("Campaign updated."));
        QCOMPARE(window->listedRows(), listed);
        QCOMPARE(window->detailsOnShow(), shown);
        // The row keeps its old name although the name field reads "Spring, renamed": a successful
        // update is not written back into the list.
        QCOMPARE(window->selectedRow().value()[CampaignRow::Name], QStringLiteral("Spring"));
    }
};

// Supplies a main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(UpdateCommandTest)
#include "UpdateCommandTest.moc"
