/*
 * Drives the campaign window through real clicks and key presses against a scripted local service,
 * then checks what the details pane shows and what the service was asked. Showing a campaign takes
 * two queries in a fixed order, first the ad serving flag and then the statistics, so replies are
 * queued in that order before the input that triggers them. The tests share one window that is
 * rebuilt for every data row, which lets request indexes count from 0 in each. Where a stale value
 * could pass for a correct one, a test first puts different values on show.
 */
#include "CampaignDetails.h"
#include "CampaignTestWindow.h"
#include "CommandFrame.h"
#include "ServiceReplies.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include <memory>

namespace {

// The cells stand in the order that the CampaignRow constants index, so inserting or moving one
// shifts the checks that read row[CampaignRow::...]. The two targeting cells hold markup that is
// expected to appear as plain text.
const QStringList spring{"42",
                         "Spring",
                         "Active",
                         "2005-01-01",
                         "2005-12-31",
                         "5000000",
                         "<languages><language>en</language></languages>",
                         "<countries><country>US</country></countries>"};
// Differs from spring in all eight cells, so a value taken from the wrong row shows up in a
// comparison. Its empty targeting cells also cover fields without text.
const QStringList autumn{"7", "Autumn", "Paused", "2006-09-01", "2006-11-30", "250", "", ""};

const std::string someStatistics = "<averagePosition>2.5</averagePosition><impressions>100</impressions>"
                                   "<clicks>7</clicks><conversions>1</conversions>"
                                   "<conversionRate>0.14</conversionRate><cost>350000</cost>";

}  // namespace

class CampaignClickCommandTest : public QObject {
    Q_OBJECT

    std::unique_ptr<CampaignTestWindow> window;

    // A click on the row whose two queries are answered with `flag` and `statistics`.
    void clickAnswered(int row, const std::string& flag, const std::string& statistics)
    {
        // Replies are used up in the order they were queued, so the flag reply has to come first.
        // Both must be waiting before the click, because the queries run within it and callers
        // check the results as soon as it returns.
        window->replyWith(flagReply(flag));
        window->replyWith(statsReply(statistics));
        window->click(row);
    }

private slots:
    // Qt Test runs this before every data row, not just once per test function, so no replies,
    // requests or edits carry over from one row to the next.
    void init() { window = std::make_unique<CampaignTestWindow>(); }
    void cleanup() { window.reset(); }

    void showsTheClickedRow_data()
    {
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("statusIndex");

        // A group box title treats a single ampersand as the mark of an access key, so the caption
        // has to contain "&&" for one to be displayed. The index 0 is the position of "Active" in
        // the status box.
        QTest::newRow("typical") << spring << "Campaign Info && Status for Spring campaign (#42)" << 0;
        // Days that carry a time part are expected in the fields unchanged, not cut down to the
        // date.
        QTest::newRow("daysWithTimesLastStatus")
            << QStringList{"9", "Winter", "Suspended", "2006-03-01T10:00:00Z", "2007-01-01T00:00:00Z",
                           "1", "",       ""}
            << "Campaign Info && Status for Winter campaign (#9)" << 5;
        // Guards against trimming: the id "  5 " keeps its blanks in the caption, and the budget "
        // 10 " keeps them in its field.
        QTest::newRow("blanksAndEmptyTextsKept")
            << QStringList{"  5 ", "  Blank name ", "Ended", "", "", " 10 ", " ", ""}
            << "Campaign Info && Status for   Blank name  campaign (#  5 )" << 2;
        // Ampersands from the data need doubling too, in the id as well as the name: "4&5" becomes
        // "4&&5" in the caption. The name field is compared with the undoubled text, so the
        // doubling must stay confined to the title.
        QTest::newRow("anAmpersandInTheNameShowsAsOneNotAsAnAccessKey")
            << QStringList{"4&5", "Fish & Chips <Lunch>", "Paused", "", "", "1", "", ""}
            << "Campaign Info && Status for Fish && Chips <Lunch> campaign (#4&&5)" << 3;
    }
    void showsTheClickedRow()
    {
        QFETCH(QStringList, row);
        QFETCH(QString, caption);
        QFETCH(int, statusIndex);
        // The row under test sits second, behind autumn, so code that read the first row instead
        // of the clicked one would fail.
        window->showRows({autumn, row});

        clickAnswered(1, "true", someStatistics);

        const Form1& form = window->form;
        QCOMPARE(control<QGroupBox>(form, "frCampaignInfo")->title(), caption);
        QCOMPARE(control<QLineEdit>(form, "txtName")->text(), row[CampaignRow::Name]);
        QCOMPARE(control<QComboBox>(form, "cboStatus")->currentIndex(), statusIndex);
        QCOMPARE(control<QComboBox>(form, "cboStatus")->currentText(), row[CampaignRow::Status]);
        QCOMPARE(control<QLineEdit>(form, "txtStartDate")->text(), row[CampaignRow::StartDay]);
        QCOMPARE(control<QLineEdit>(form, "txtEndDate")->text(), row[CampaignRow::EndDay]);
        QCOMPARE(control<QLineEdit>(form, "txtDailyBudget")->text(), row[CampaignRow::DailyBudget]);
        QCOMPARE(control<QLineEdit>(form, "txtLanguage")->text(), row[CampaignRow::LanguageTargeting]);
        QCOMPARE(control<QLineEdit>(form, "txtGeo")->text(), row[CampaignRow::GeoTargeting]);
        // Long targeting texts are shown from their start.
        QCOMPARE(control<QLineEdit>(form, "txtLanguage")->cursorPosition(), 0);
        // QLineEdit::setText leaves the cursor at the end of the text, so position 0 is reached
        // for a non-empty text only if the cursor is moved back after the text is set.
        QCOMPARE(control<QLineEdit>(form, "txtGeo")->cursorPosition(), 0);

        // Whatever the campaign's own days, the statistics are asked for the one fixed day.
        QCOMPARE(window->requestCount(), 2);
        const ReceivedCall flag = window->request(0);
        QCOMPARE(flag.operation(), QStringLiteral("getOptimizeAdServing"));
        QCOMPARE(flag.parameterNames(), QStringList{"id"});
        QCOMPARE(flag.parameter("id"), canonicalMarkup(row[CampaignRow::Id]));
        const ReceivedCall stats = window->request(1);
        QCOMPARE(stats.operation(), QStringLiteral("getCampaignStats"));
        // List equality also compares order and length, so this fixes the sequence of the four
        // parameters and rules out extra ones.
        QCOMPARE(stats.parameterNames(), (QStringList{"campaignIds", "startDay", "endDay", "inPST"}));
        QCOMPARE(stats.parameter("campaignIds"), canonicalMarkup(row[CampaignRow::Id]));
        QCOMPARE(stats.parameter("startDay"), QStringLiteral("2005-01-31"));
        QCOMPARE(stats.parameter("endDay"), QStringLiteral("2005-02-01"));
        // An xsd:boolean allows only "true", "false", "1" and "0": strict peers refuse "False".
        QCOMPARE(stats.parameter("inPST"), QStringLiteral("false"));
    }

    // Return, Enter or Space on the list's current row shows it as a click on the row does, with the same
    // requests; the arrow keys alone only move the current row. Either way the focus stays on the row.
    void keyOnTheCurrentRowDoesWhatAClickDoes_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");

        QTest::newRow("return") << int(Qt::Key_Return) << 0;
        // The Enter key of the number pad arrives with the keypad modifier set, unlike Return. A
        // handler that accepts only keys without modifiers would miss it.
        QTest::newRow("enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("space") << int(Qt::Key_Space) << 0;
    }
    void keyOnTheCurrentRowDoesWhatAClickDoes()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Form1& form = window->form;
        form.activateWindow();
        // QApplication::focusWidget() gives a widget only while one of the application's windows
        // is active, so the focus checks below would fail without this wait.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        window->showRows({spring, autumn});
        // The reference run: a click on row 1 makes requests 0 and 1, and its display and request
        // bodies are saved for comparison with the key press.
        clickAnswered(1, "true", someStatistics);
        const QStringList clickShowed = window->detailsOnShow();
        const std::string clickAskedFlag = window->requestBody(0);
        const std::string clickAskedStatistics = window->requestBody(1);
        // Moves to the other row with the opposite flag and with nines throughout, so the later
        // match with clickShowed can't come from values left standing. These are requests 2 and 3.
        clickAnswered(0, "false",
                      "<averagePosition>9</averagePosition><impressions>9</impressions>"
                      "<clicks>9</clicks><conversions>9</conversions>"
                      "<conversionRate>9</conversionRate><cost>9</cost>");
        QCOMPARE(QApplication::focusWidget(), control<QTreeView>(form, "lvwCampaigns"));
        const QStringList springShown = window->detailsOnShow();

        // The current row goes from 0 to 1, back to 0 and to 1 again, ending on the row the key is
        // to act on. No replies are queued for these moves, and the count must stay at 4.
        QTest::keyClick(control<QTreeView>(form, "lvwCampaigns"), Qt::Key_Down);
        QTest::keyClick(control<QTreeView>(form, "lvwCampaigns"), Qt::Key_Up);
        QTest::keyClick(control<QTreeView>(form, "lvwCampaigns"), Qt::Key_Down);
        QCOMPARE(window->requestCount(), 4);
        QCOMPARE(window->detailsOnShow(), springShown);
        QCOMPARE(control<QTreeView>(form, "lvwCampaigns")->currentIndex().row(), 1);

        window->replyWith(flagReply("true"));
        window->replyWith(statsReply(someStatistics));
        QTest::keyClick(control<QTreeView>(form, "lvwCampaigns"), Qt::Key(key),
                        Qt::KeyboardModifiers(modifiers));

        // Four requests from the two clicks plus two from the key. Bodies 4 and 5 are compared in
        // full with bodies 0 and 1, so the key must produce the same text on the wire, not merely
        // the same operations.
        QCOMPARE(window->requestCount(), 6);
        QCOMPARE(window->requestBody(4), clickAskedFlag);
        QCOMPARE(window->requestBody(5), clickAskedStatistics);
        QCOMPARE(window->detailsOnShow(), clickShowed);
        QCOMPARE(form.statusText(), QStringLiteral("Querying web service..."));
        QVERIFY(window->isIdle());
        QCOMPARE(QApplication::focusWidget(), control<QTreeView>(form, "lvwCampaigns"));
        QCOMPARE(control<QTreeView>(form, "lvwCampaigns")->currentIndex().row(), 1);
        QCOMPARE(window->selectedRow().value()[CampaignRow::Id], QStringLiteral("7"));
    }

    // The window takes input while it waits for the service: a user who went on to the detail fields
    // meanwhile keeps the focus there.
    void focusPutElsewhereDuringTheQueriesStaysThere()
    {
        Form1& form = window->form;
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        window->showRows({spring});
        window->server.queueReply(
            {200, "text/xml; charset=utf-8", TestHttpsServer::envelope(flagReply("true")), 500});
        window->replyWith(statsReply(someStatistics));
        // The timer is started before the click because it can fire only while an event loop runs,
        // which here is the wait inside window->click(0). If the queries ended within 100 ms, the
        // field would not have been clicked yet and the focus check would fail.
        QTimer::singleShot(100, &form, [&form] {
            QTest::mouseClick(control<QLineEdit>(form, "txtDailyBudget"), Qt::LeftButton);
        });

        window->click(0);

        QCOMPARE(window->requestCount(), 2);
        QVERIFY(window->isIdle());
        QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(form, "txtDailyBudget"));
    }

    // The answer is compared as exact text: neither "True" nor " true" counts, although a lenient
    // boolean parser might accept both.
    void flagIsTickedOnlyByExactlyTrue_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("ticked");

        QTest::newRow("true") << "true" << true;
        QTest::newRow("otherCapitals") << "True" << false;
        QTest::newRow("leadingBlank") << " true" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("false") << "false" << false;
    }
    void flagIsTickedOnlyByExactlyTrue()
    {
        QFETCH(QString, answer);
        QFETCH(bool, ticked);
        window->showRows({spring});
        // Starts from the opposite state, so the check passes only if the click sets the box. For
        // the answer "True", for instance, the box begins ticked and has to end unticked.
        control<QCheckBox>(window->form, "cbOptimized")->setChecked(!ticked);

        clickAnswered(0, answer.toStdString(), someStatistics);

        QCOMPARE(control<QCheckBox>(window->form, "cbOptimized")->isChecked(), ticked);
        // The box is for display only. Being disabled stops the user from changing it, while
        // setChecked from code still works.
        QVERIFY(!control<QCheckBox>(window->form, "cbOptimized")->isEnabled());
    }

    void statisticsShownAsTheReplyHoldsThem_data()
    {
        QTest::addColumn<QString>("statistics");

        // These texts would change if they were parsed as numbers and printed again: "01.50" would
        // lose its zeros, "1e3" could become 1000, and " 7 " would lose its blanks.
        QTest::newRow("inRowOrder")
            << "<averagePosition>01.50</averagePosition><impressions>1e3</impressions>"
               "<clicks> 7 </clicks><conversions>0</conversions>"
               "<conversionRate>0.333333333</conversionRate><cost>-0</cost>";
        // Values are to be found by element name, not by position, and elements without a row in
        // the list are passed over. The clicks element inside note is a trap: a search through all
        // descendants could pick up 99, whereas only direct children count.
        QTest::newRow("shuffledWithOthersBetween")
            << "<cost>-0</cost><budget>9</budget><conversionRate>0.333333333</conversionRate>"
               "<clicks> 7 </clicks><averagePosition>01.50</averagePosition><conversions>0</conversions>"
               "<note><clicks>99</clicks></note><impressions>1e3</impressions>";
    }
    void statisticsShownAsTheReplyHoldsThem()
    {
        QFETCH(QString, statistics);
        window->showRows({spring});

        clickAnswered(0, "true", statistics.toStdString());

        // The display order is fixed whatever the order in the reply, so both data rows expect
        // this same list.
        QCOMPARE(window->statisticsOnShow(), (QStringList{"01.50", "1e3", " 7 ", "0", "0.333333333", "-0"}));
        QCOMPARE(control<QTreeWidget>(window->form, "lvwStats")->topLevelItem(0)->text(0),
                 QStringLiteral("Avg Position"));
        QCOMPARE(control<QTreeWidget>(window->form, "lvwStats")->topLevelItem(5)->text(0),
                 QStringLiteral("Cost"));
    }

    void clickingAgainOverwritesEdits()
    {
        window->showRows({spring});
        clickAnswered(0, "true", someStatistics);
        Form1& form = window->form;
        const QStringList firstShown = window->detailsOnShow();
        // Overwrites the six text fields, and the status below, so that a field the second click
        // failed to refill would still read "edited".
        for (QLineEdit* box :
             {control<QLineEdit>(form, "txtName"), control<QLineEdit>(form, "txtStartDate"),
              control<QLineEdit>(form, "txtEndDate"), control<QLineEdit>(form, "txtDailyBudget"),
              control<QLineEdit>(form, "txtLanguage"), control<QLineEdit>(form, "txtGeo")}) {
            box->setText(QStringLiteral("edited"));
        }
        control<QComboBox>(form, "cboStatus")->setCurrentIndex(4);

        // The row is already selected, so this click changes no selection. It must still run both
        // queries and refill the fields, which a handler tied only to selection changes would not
        // do.
        clickAnswered(0, "true", someStatistics);

        QCOMPARE(window->requestCount(), 4);
        QCOMPARE(window->detailsOnShow(), firstShown);
    }

    void clickLeavesTheBusyStateWithoutResultText()
    {
        window->showRows({spring});

        clickAnswered(0, "true", someStatistics);

        // The text set at the start of the queries stays after they succeed, so idleness can't be
        // judged from the status line and is checked separately.
        QCOMPARE(window->form.statusText(), QStringLiteral("Querying web service..."));
        QVERIFY(window->isIdle());
    }

    void connectLeavesTheDetailsOnShow()
    {
        window->showRows({spring});
        clickAnswered(0, "true", someStatistics);
        const QStringList shown = window->detailsOnShow();

        // The new list holds only autumn, so the campaign whose details are on show is no longer
        // in it. The details must survive that replacement.
        window->replyWith("<getAllAdWordsCampaignsResponse><getAllAdWordsCampaignsReturn><id>7</id>"
                          "<name>Autumn</name><status>Paused</status><startDay>2006-09-01</startDay>"
                          "<endDay>2006-11-30</endDay><dailyBudget>250</dailyBudget>"
                          "<languageTargeting></languageTargeting><geoTargeting></geoTargeting>"
                          "</getAllAdWordsCampaignsReturn></getAllAdWordsCampaignsResponse>");
        window->press(control<QPushButton>(window->form, "cmdGetAll"));

        QCOMPARE(window->form.statusText(), QStringLiteral("Ok."));
        QCOMPARE(window->listedRows(), QList<QStringList>{autumn});
        QCOMPARE(window->detailsOnShow(), shown);
    }

    void clickWithoutSelectedRowChangesNothing_data()
    {
        QTest::addColumn<bool>("emptyList");

        QTest::newRow("controlClickDeselectingTheRow") << false;
        QTest::newRow("listEmptied") << true;
    }
    void clickWithoutSelectedRowChangesNothing()
    {
        QFETCH(bool, emptyList);
        window->showRows({spring});
        clickAnswered(0, "true", someStatistics);
        // The first click left "Querying web service..." in the status line. Setting another text
        // makes a command that wrongly starts visible, since it would put the querying text back.
        control<CommandFrame>(window->form, "commandFrame")->setStatusText(QStringLiteral("Ok."));
        const QStringList shown = window->detailsOnShow();

        if (emptyList) {
            campaignList(window->form).clear();
            // The list's click event, with no row left to click on.
            emit control<QTreeView>(window->form, "lvwCampaigns")->clicked(QModelIndex());
        } else {
            // A click with Control held on the selected row deselects it, yet the list still
            // reports a click. The handler therefore has to look at the selection and not take the
            // click as proof of one.
            window->click(0, Qt::ControlModifier);
            QVERIFY(!window->selectedRow());
        }

        // Both requests belong to the first click; the second must send none.
        QCOMPARE(window->requestCount(), 2);
        QCOMPARE(window->detailsOnShow(), shown);
        QCOMPARE(window->form.statusText(), QStringLiteral("Ok."));
        QVERIFY(window->isIdle());
    }

    // An index of -1 means that the combo box has no current item. The match is exact, so a
    // difference in capitals or a leading blank gives -1 just as an unknown status does.
    void statusOfNoItemShowsNoItem_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("index");

        QTest::newRow("anItem") << "Paused" << 3;
        QTest::newRow("otherCapitals") << "paused" << -1;
        QTest::newRow("blankBefore") << " Active" << -1;
        QTest::newRow("unknown") << "Running" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void statusOfNoItemShowsNoItem()
    {
        QFETCH(QString, status);
        QFETCH(int, index);
        QStringList row = spring;
        row[CampaignRow::Status] = status;
        window->showRows({row});
        // Preselects an item other than the expected one, so an untouched box can't pass. With
        // "Paused", expected at 3, and with the -1 rows, it starts at 1.
        control<QComboBox>(window->form, "cboStatus")->setCurrentIndex(index == 1 ? 2 : 1);

        clickAnswered(0, "true", someStatistics);

        QCOMPARE(control<QComboBox>(window->form, "cboStatus")->currentIndex(), index);
    }

    // After another campaign's values are on show, a failing query must not leave them standing.
    void failedQueryLeavesNoOtherCampaignsValues_data()
    {
        QTest::addColumn<int>("flagStatus");
        QTest::addColumn<QString>("flagBody");
        QTest::addColumn<int>("statsStatus");
        // The empty text also decides how many replies are queued and how many requests are
        // expected; the status 0 beside it is then never used.
        QTest::addColumn<QString>("statsBody");  // empty: the statistics are not asked
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QStringList>("statistics");
        QTest::addColumn<QString>("faultPart");

        const QString flagTrue = QString::fromStdString(TestHttpsServer::envelope(flagReply("true")));
        const QStringList none{"", "", "", "", "", ""};
        // When the flag query fails, the click ends there: the flag is unticked, all six
        // statistics are blank and the second query isn't sent.
        QTest::newRow("flagFault") << 500
                                   << QString::fromStdString(TestHttpsServer::faultEnvelope(
                                          "soapenv:Server", "Campaign 7 is unknown"))
                                   << 0 << "" << false << none << "Campaign 7 is unknown";
        QTest::newRow("flagReplyWithoutItsReturnElement")
            << 200 << QString::fromStdString(TestHttpsServer::envelope("<getOptimizeAdServingResponse/>"))
            << 0 << "" << false << none << "";
        QTest::newRow("flagQueryHttpError")
            << 503 << "down for maintenance" << 0 << "" << false << none << "";
        // From this row on the flag query succeeds, so its tick must remain although the
        // statistics fail afterwards.
        QTest::newRow("statisticsFault")
            << 200 << flagTrue << 500
            << QString::fromStdString(TestHttpsServer::faultEnvelope("soapenv:Server", "No statistics yet"))
            << true << none << "No statistics yet";
        QTest::newRow("statisticsReplyWithoutItsReturnElement")
            << 200 << flagTrue << 200
            << QString::fromStdString(TestHttpsServer::envelope("<getCampaignStatsResponse/>")) << true
            << none << "";
        // The values are filled in display order up to the first missing one. Position,
        // impressions and clicks appear, then conversions is absent, so the rate and the cost stay
        // blank even though the reply holds them.
        QTest::newRow("statisticsReplyLackingConversions")
            << 200 << flagTrue << 200
            << QString::fromStdString(TestHttpsServer::envelope(
                   statsReply("<averagePosition>2.5</averagePosition><impressions>100</impressions>"
                              "<clicks>7</clicks><conversionRate>0.14</conversionRate><cost>35</cost>")))
            << true << QStringList{"2.5", "100", "7", "", "", ""} << "conversions";
    }
    void failedQueryLeavesNoOtherCampaignsValues()
    {
        QFETCH(int, flagStatus);
        QFETCH(QString, flagBody);
        QFETCH(int, statsStatus);
        QFETCH(QString, statsBody);
        QFETCH(bool, ticked);
        QFETCH(QStringList, statistics);
        QFETCH(QString, faultPart);
        window->showRows({spring, autumn});
        // Puts the opposite flag and nines on show first. Where the box must end unticked it
        // starts ticked, and the other way round, so both clearing and setting it are put to the
        // test.
        clickAnswered(0, ticked ? "false" : "true",
                      "<averagePosition>9</averagePosition><impressions>9</impressions><clicks>9</clicks>"
                      "<conversions>9</conversions><conversionRate>9</conversionRate><cost>9</cost>");

        window->server.queueReply({flagStatus, "text/xml; charset=utf-8", flagBody.toStdString()});
        if (!statsBody.isEmpty()) {
            window->server.queueReply({statsStatus, "text/xml; charset=utf-8", statsBody.toStdString()});
        }
        window->click(1);

        const Form1& form = window->form;
        // Two requests come from the first click, then one more if the flag query fails or two if
        // the statistics are reached.
        QCOMPARE(window->requestCount(), statsBody.isEmpty() ? 3 : 4);
        QVERIFY2(isErrorText(form.statusText(), faultPart), qPrintable(form.statusText()));
        QVERIFY(window->isIdle());
        // The title and name come from the list row, so they must change to the clicked campaign
        // even when a query fails. Otherwise the error would stand beside the details of another
        // one.
        QCOMPARE(control<QGroupBox>(form, "frCampaignInfo")->title(),
                 QStringLiteral("Campaign Info && Status for Autumn campaign (#7)"));
        QCOMPARE(control<QLineEdit>(form, "txtName")->text(), QStringLiteral("Autumn"));
        QCOMPARE(control<QCheckBox>(form, "cbOptimized")->isChecked(), ticked);
        QCOMPARE(window->statisticsOnShow(), statistics);
    }
};

// Supplies a main() that creates a QApplication, which widgets require, and runs the private
// slots. A slot whose name ends in _data provides the rows for the slot of the same name without
// that ending.
QTEST_MAIN(CampaignClickCommandTest)
#include "CampaignClickCommandTest.moc"
