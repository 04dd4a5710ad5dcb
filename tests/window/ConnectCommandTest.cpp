// Connect pressed as a user would, against canned replies: what the list and the status line show, what
// the request carries, the busy state while the reply is held back, the old rows freed meanwhile, and closing
// the window meanwhile.

#include "CampaignTestWindow.h"
#include "ServiceReplies.h"
#include "WindowState.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <pugixml.hpp>

#include <cstdlib>  // defines __GLIBC__ with the GNU C library
#include <functional>
#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// The text of the credentials header element `name` of a request body.
QString headerElement(const std::string& body, const char* name)
{
    // Gives "(none)" when the element is missing, which keeps it apart from an element that is
    // there but empty.
    pugi::xml_document document;
    // By default pugixml drops text that is white space alone; parse_ws_pcdata keeps it, so a
    // credential of blanks would be read as it was sent.
    document.load_buffer(body.data(), body.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    // local-name() matches whatever namespace prefix the request uses. The name goes between
    // apostrophes in the query and so must not contain one.
    const std::string query = std::string("//*[local-name()='Header']/*[local-name()='") + name + "']";
    const pugi::xpath_node found = document.select_node(query.c_str());
    return found ? QString::fromUtf8(found.node().text().get()) : QStringLiteral("(none)");
}

// The bytes allocated and not freed, as the GNU C library's own allocator tells them; AddressSanitizer's,
// which stands in for it under the sanitizers, tells none.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#define HEAP_IN_USE_IS_TOLD
// A double, so that subtracting a larger amount gives a negative number where an unsigned size
// would wrap around.
double heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    // Large blocks are mapped on their own and counted in hblkhd, not in uordblks, so the sum is
    // needed to see both kinds.
    return double(info.uordblks + info.hblkhd);
}
#endif

// Calls `check` every few milliseconds from the event loop until it returns true.
void whileWaiting(QObject* owner, std::function<bool()> check)
{
    // The timer belongs to the owner and dies with it. The callers' checks capture local variables
    // by reference, so a check must have returned true before its test function returns.
    auto* timer = new QTimer(owner);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, check = std::move(check)] {
        if (check()) {
            // deleteLater() takes effect only back in the event loop; stopping first keeps the
            // check from being called again until then.
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(5);
}

}  // namespace

// Each test has a window and a server of its own. A test queues its replies first and then presses
// Connect, which returns when the command has ended; whatever must be seen or done during the
// exchange therefore runs from timers, through whileWaiting().
class ConnectCommandTest : public QObject {
    Q_OBJECT

    std::unique_ptr<CampaignTestWindow> window;

    // The reply must be queued before this call, unless the command is expected to fail without
    // sending anything.
    QString pressConnect()
    {
        window->press(control<QPushButton>(window->form, "cmdGetAll"));
        return window->form.statusText();
    }

private slots:
    void init() { window = std::make_unique<CampaignTestWindow>(); }
    void cleanup() { window.reset(); }

    void listsTheCampaignsSortedByStatus_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QList<QStringList>>("rows");

        QTest::newRow("noCampaigns") << QString::fromStdString(listing("")) << QList<QStringList>{};
        // The statuses sort alphabetically, Active, Ended, Paused, so the ids 1, 2, 3 of the reply
        // are listed as 2, 3, 1.
        QTest::newRow("sortedByStatus")
            << QString::fromStdString(
                   listing(campaign("1", "Paused") + campaign("2", "Active") + campaign("3", "Ended")))
            << QList<QStringList>{row("2", "Active"), row("3", "Ended"), row("1", "Paused")};
        // The sort must be stable and must not merge rows: the ids 5, 4, 5, 3 become 4, 3, 5, 5,
        // with 4 still ahead of 3 because the reply had it first.
        QTest::newRow("sameStatusKeepsReplyOrderSameIdGivesTwoRows")
            << QString::fromStdString(listing(campaign("5", "Paused") + campaign("4", "Active")
                                              + campaign("5", "Paused") + campaign("3", "Active")))
            << QList<QStringList>{row("4", "Active"), row("3", "Active"), row("5", "Paused"),
                                  row("5", "Paused")};
        // The children come in reverse order inside an element of another name, with an unknown
        // one among them: fields are found by their own names, not by position.
        QTest::newRow("elementNamesAndOrderDoNotMatterOthersAreIgnored") << QString::fromStdString(listing(
            "<a><extra>x</extra><geoTargeting>US</geoTargeting><languageTargeting>en</languageTargeting>"
            "<dailyBudget>1000000</dailyBudget><endDay>2005-12-31</endDay><startDay>2005-01-01</startDay>"
            "<status>Active</status><name>Campaign 9</name><id>9</id></a>"))
                                                                         << QList<QStringList>{
                                                                                row("9", "Active")};
        // Nothing is trimmed or converted: leading zeros, outer blanks and the time of day stay,
        // and the empty end day is no failure. Only the entity is decoded.
        QTest::newRow("textsAsTheReplyHoldsThem")
            << QString::fromStdString(
                   listing(campaign({"007", "  Spring &amp; Summer ", "Active", "2005-01-01T00:00:00.000Z",
                                     "", "0050000000", "en", "US"})))
            << QList<QStringList>{{"007", "  Spring & Summer ", "Active", "2005-01-01T00:00:00.000Z", "",
                                   "0050000000", "en", "US"}};
        // Targeting with child elements is shown as their markup, while plain targeting is shown
        // as its text.
        QTest::newRow("targetingWithChildElements")
            << QString::fromStdString(listing(campaign(
                   {"8", "Multi", "Active", "2005-01-01", "2005-12-31", "1",
                    "<languages>en</languages><languages>fr</languages>", "<countries>US</countries>"})))
            << QList<QStringList>{{"8", "Multi", "Active", "2005-01-01", "2005-12-31", "1",
                                   "<languages>en</languages><languages>fr</languages>",
                                   "<countries>US</countries>"}};
        QTest::newRow("namespacePrefixes") << QString::fromStdString(TestHttpsServer::envelope(
            "<ns1:getAllAdWordsCampaignsResponse xmlns:ns1=\"https://adwords.google.com/api/adwords/v4\">"
            + campaign(row("6", "Ended"), "ns1:getAllAdWordsCampaignsReturn")
            + "</ns1:getAllAdWordsCampaignsResponse>"))
                                           << QList<QStringList>{row("6", "Ended")};
    }
    void listsTheCampaignsSortedByStatus()
    {
        QFETCH(QString, reply);
        QFETCH(QList<QStringList>, rows);
        window->server.queueReply({200, "text/xml; charset=utf-8", reply.toStdString()});
        QCOMPARE(pressConnect(), QStringLiteral("Ok."));
        QCOMPARE(window->listedRows(), rows);
        QCOMPARE(control<QTreeView>(window->form, "lvwCampaigns")->model()->rowCount(), int(rows.size()));
        QVERIFY(window->isIdle());
    }

    // A failure ends the listing at once: rows read so far stay, unsorted, and the status line tells why.
    void failureKeepsTheRowsReadSoFar_data()
    {
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QString>("faultPart");

        // A null text leaves the element out of the reply, whereas an empty one writes it empty,
        // which is accepted. In the expected rows both compare equal to an empty text.
        QStringList withoutGeo = row("2", "Active");
        withoutGeo[CampaignRow::GeoTargeting] = QString();
        QStringList onlyId{"2", {}, {}, {}, {}, {}, {}, {}};
        // The second campaign keeps the seven fields read before the gap, and the complete third
        // one is never reached. Paused stays ahead of Active because the sort is not carried out.
        QTest::newRow("secondCampaignLacksItsGeoTargeting")
            << 200
            << QString::fromStdString(
                   listing(campaign("1", "Paused") + campaign(withoutGeo) + campaign("3", "Active")))
            << QList<QStringList>{row("1", "Paused"), withoutGeo} << "geoTargeting";
        // Everything after the id is missing here, yet the fault names only the name: the fields
        // are read in order and the first gap ends the listing.
        QTest::newRow("secondCampaignLacksItsName")
            << 200 << QString::fromStdString(listing(campaign("1", "Paused") + campaign(onlyId)))
            << QList<QStringList>{row("1", "Paused"), {"2", "", "", "", "", "", "", ""}} << "name";
        // Without an id no row is begun, so the other texts of this campaign do not appear, unlike
        // in the two cases above.
        QTest::newRow("secondCampaignLacksItsId")
            << 200
            << QString::fromStdString(listing(campaign("1", "Paused")
                                              + campaign({QString(), "No id", "Active", "", "", "", "", ""})))
            << QList<QStringList>{row("1", "Paused")} << "id";
        QTest::newRow("noResponseElement")
            << 200 << QString::fromStdString(TestHttpsServer::envelope("<otherResponse/>"))
            << QList<QStringList>{} << "getAllAdWordsCampaignsResponse";
        QTest::newRow("soapFault") << 500
                                   << QString::fromStdString(TestHttpsServer::faultEnvelope(
                                          "soapenv:Server", "The login is not valid."))
                                   << QList<QStringList>{} << "The login is not valid.";
        QTest::newRow("httpFailure") << 503 << "unavailable" << QList<QStringList>{} << "";
    }
    void failureKeepsTheRowsReadSoFar()
    {
        QFETCH(int, httpStatus);
        QFETCH(QString, reply);
        QFETCH(QList<QStringList>, rows);
        QFETCH(QString, faultPart);
        window->server.queueReply(
            {httpStatus, httpStatus == 503 ? "text/plain" : "text/xml; charset=utf-8", reply.toStdString()});
        const QString status = pressConnect();
        QVERIFY2(isErrorText(status, faultPart), qPrintable(status));
        // The status line must show exactly the fault that the SOAP client keeps, behind the
        // prefix.
        QCOMPARE(status, QStringLiteral("Error: ") + control<SoapClient>(window->form, "SOAP1")->lastFault());
        QCOMPARE(window->listedRows(), rows);
        QVERIFY(window->isIdle());
    }

    void connectAgainReplacesEveryRow_data()
    {
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<QString>("secondReply");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<bool>("ok");
        QTest::newRow("secondListingSucceeds")
            << 200 << QString::fromStdString(listing(campaign("9", "Ended")))
            << QList<QStringList>{row("9", "Ended")} << true;
        // The second campaign has an id and nothing else, so the listing breaks off at its name.
        // What stays is the part of the new listing that was read, with no row of the old one.
        QTest::newRow("secondListingFailsAfterOneCampaign")
            << 200 << QString::fromStdString(listing(campaign("9", "Ended") + campaign({"10"})))
            << QList<QStringList>{row("9", "Ended"), {"10", "", "", "", "", "", "", ""}} << false;
        // The list ends up empty although this reply brings no campaign: the old rows go whether
        // or not the new listing succeeds.
        QTest::newRow("secondListingFailsAtOnce")
            << 500 << QString::fromStdString(TestHttpsServer::faultEnvelope("soapenv:Server", "Try later."))
            << QList<QStringList>{} << false;
    }
    void connectAgainReplacesEveryRow()
    {
        QFETCH(int, httpStatus);
        QFETCH(QString, secondReply);
        QFETCH(QList<QStringList>, rows);
        QFETCH(bool, ok);
        window->replyWith("<getAllAdWordsCampaignsResponse>" + campaign("1", "Paused")
                          + campaign("2", "Active") + "</getAllAdWordsCampaignsResponse>");
        QCOMPARE(pressConnect(), QStringLiteral("Ok."));
        // A row is selected first, so that the last check can show that the selection went with
        // the old rows and did not pass to a new one.
        window->select(0);
        window->server.queueReply({httpStatus, "text/xml; charset=utf-8", secondReply.toStdString()});
        const QString status = pressConnect();
        QCOMPARE(status == QStringLiteral("Ok."), ok);
        QCOMPARE(window->listedRows(), rows);
        QVERIFY(!window->selectedRow());
    }

    // Connect empties the list at once: its old rows are gone while the service works on the request. The
    // rows' texts take twice the bytes that the reply's do, so that freeing the reply alone cannot pass for
    // them: the heap in use drops by more than the reply's texts only once the rows are gone.
    void oldRowsAreFreedWhileTheReplyIsAwaited()
    {
#if defined(HEAP_IN_USE_IS_TOLD)
        constexpr int campaigns = 300;
        constexpr qsizetype nameLength = 10'000;
        std::string many;
        for (int i = 1; i <= campaigns; ++i) {
            QStringList texts = row(QString::number(i), "Paused");
            texts[CampaignRow::Name] = QString(nameLength, u'n');
            many += campaign(texts);
        }
        window->replyWith("<getAllAdWordsCampaignsResponse>" + many + "</getAllAdWordsCampaignsResponse>");
        QCOMPARE(pressConnect(), QStringLiteral("Ok."));
        // Measured while the 300 rows are on show, so that freeing them shows as a drop from here.
        const double heldBefore = heapInUse();
        const double replyTexts = double(campaigns) * nameLength;  // one byte a character
        TestHttpsServer::Reply held{200, "text/xml; charset=utf-8", listing(campaign("2", "Active"))};
        // Holds the reply back until release() is called, which leaves time to look at the heap
        // during the exchange.
        held.never = true;
        window->server.queueReply(held);
        bool freedWhileEmpty = false;
        whileWaiting(&window->form, [&] {
            // The names take 300 times 10,000, or 3,000,000 bytes, in the reply and 6,000,000 as
            // UTF-16 in the rows. The limit of 4,500,000 lies between, so freeing the rows passes
            // it and freeing the reply does not. Two requests are awaited because the first
            // Connect made one.
            if (heapInUse() > heldBefore - 1.5 * replyTexts || window->server.requests().size() < 2) {
                return false;  // until freed and the server holds the reply
            }
            freedWhileEmpty = campaignList(window->form).count() == 0;
            window->server.release();
            return true;
        });
        // If the rows are never freed, this lets the command end after ten seconds, and the check
        // of freedWhileEmpty fails where the test would otherwise hang.
        QTimer::singleShot(10000, &window->form, [&] { window->server.release(); });

        QCOMPARE(pressConnect(), QStringLiteral("Ok."));
        QVERIFY(freedWhileEmpty);
        QCOMPARE(window->listedRows(), QList<QStringList>{row("2", "Active")});
#else
        QSKIP("the heap in use is read from the GNU C library's own allocator");
#endif
    }

    // The boxes are edited between the two presses, so the second request shows whether the
    // credentials are read anew for each Connect. The password's blanks and markup characters must
    // come back unchanged once the request is parsed.
    void everyListingCarriesOneParameterAndTheCredentialsOfTheMoment()
    {
        window->replyWith("<getAllAdWordsCampaignsResponse/>");
        window->replyWith("<getAllAdWordsCampaignsResponse/>");
        pressConnect();
        control<QLineEdit>(window->form, "txtPassword")->setText(QStringLiteral(" new & <secret> "));
        control<QLineEdit>(window->form, "txtEmail")->setText(QStringLiteral("someone@example.com"));
        pressConnect();

        // Checked before the loop, which takes the requests by index.
        QCOMPARE(window->requestCount(), 2);
        const QStringList headerNames{"email", "clientEmail", "password", "useragent", "token"};
        // The first list holds the texts the window opens with. Both lists follow the order of
        // headerNames.
        const QList<QStringList> headers{
            {"youremail", "clientemail", "yourpassword", "Test Quillon SSL SOAP", "YOUR_DEVELOPER_TOKEN"},
            {"someone@example.com", "clientemail", " new & <secret> ", "Test Quillon SSL SOAP",
             "YOUR_DEVELOPER_TOKEN"},
        };
        for (int i = 0; i < 2; ++i) {
            const ReceivedCall call = window->request(i);
            QCOMPARE(call.operation(), QStringLiteral("getAllAdWordsCampaigns"));
            QCOMPARE(call.parameterNames(), QStringList{"dummy"});
            QCOMPARE(call.parameter(QStringLiteral("dummy")), QStringLiteral("1"));
            QCOMPARE(window->server.requests().at(i).path, std::string("/api/adwords/v4/CampaignService"));
            QStringList sent;
            for (const QString& name : headerNames) {
                sent << headerElement(window->requestBody(i), name.toUtf8().constData());
            }
            QCOMPARE(sent, headers[i]);
        }
    }

    // A paste can bring half of a surrogate pair, which UTF-8 cannot carry: refused by name, not sent as "?".
    void credentialThatCannotStandInXmlIsRefusedUnsent()
    {
        // The two letters take columns 1 and 2, so the lone surrogate stands in column 3, as the
        // message says. No reply is queued, because no request may go out.
        control<QLineEdit>(window->form, "txtPassword")->setText(QStringLiteral("pw") + QChar(0xD800));
        pressConnect();
        QCOMPARE(
            window->form.statusText(),
            QStringLiteral("Error: The password cannot stand in XML: a lone surrogate U+D800 is no character "
                           "(line 1, column 3)"));
        QCOMPARE(window->requestCount(), 0);
        QVERIFY(window->isIdle());
    }

    // While the reply is held back the window is busy and goes on handling events (it repaints); once the
    // reply is let go the window leaves the busy state, after a listing and after a fault alike.
    void busyWhileTheReplyIsHeldBack_data()
    {
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("statusPart");
        QTest::newRow("listing") << 200 << QString::fromStdString(listing(campaign("1", "Active"))) << "Ok.";
        QTest::newRow("fault") << 500
                               << QString::fromStdString(
                                      TestHttpsServer::faultEnvelope("soapenv:Server", "Busy."))
                               << "Busy.";
    }
    void busyWhileTheReplyIsHeldBack()
    {
        QFETCH(int, httpStatus);
        QFETCH(QString, reply);
        QFETCH(QString, statusPart);
        Form1& form = window->form;
        TestHttpsServer::Reply held{httpStatus, "text/xml; charset=utf-8", reply.toStdString()};
        held.never = true;
        window->server.queueReply(held);
        // Taken before the press, as the state that the controls outside the command must keep
        // during the exchange and after it.
        const QStringList untouched = untouchedControls(form);

        // The flags start at the values that fail the checks below, so a state that was never
        // recorded cannot pass for a good one.
        struct Seen {
            bool busy = false;
            bool waitPointer = false;
            QString status;
            bool commandsEnabled = true;
            QStringList others;
            bool repainted = false;
        } seen;
        int paints = 0;
        class PaintCounter : public QObject {
        public:
            explicit PaintCounter(int& count)
                : m_count(count)
            {
            }
            // Returning false passes the event on, so the form still paints while it is being
            // counted.
            bool eventFilter(QObject*, QEvent* event) override
            {
                m_count += event->type() == QEvent::Paint;
                return false;
            }

        private:
            int& m_count;
        } counter(paints);
        form.installEventFilter(&counter);
        bool observed = false;
        whileWaiting(&form, [&] {
            if (window->server.requests().empty()) {
                return false;
            }
            // The work is spread over several calls: the first one after the request arrives
            // records the state and asks for a repaint, and a later one releases the reply once a
            // paint has been counted.
            if (!observed) {
                observed = true;
                seen = {form.isBusy(),           showsWaitPointer(),
                        form.statusText(),       commandControlsEnabled(form),
                        untouchedControls(form), false};
                // Earlier paints are forgotten, so only one made after the state was recorded can
                // count.
                paints = 0;
                // update() only schedules the paint. That it arrives while the reply is held back
                // proves that the waiting command lets events through.
                form.update();
                return false;
            }
            if (paints == 0) {
                return false;
            }
            seen.repainted = true;
            window->server.release();
            return true;
        });
        // Ends the wait after ten seconds if no repaint comes; seen.repainted is then still false
        // and fails the test.
        QTimer::singleShot(10000, &form, [&] { window->server.release(); });

        const QString status = pressConnect();
        // The successful row must match its text exactly, while the fault needs only to be an
        // error text with the given part in it.
        QVERIFY2(status == statusPart || isErrorText(status, statusPart), qPrintable(status));
        form.removeEventFilter(&counter);
        QVERIFY(observed);
        QVERIFY(seen.busy);
        QVERIFY(seen.waitPointer);
        QCOMPARE(seen.status, QStringLiteral("Querying web service..."));
        QVERIFY(!seen.commandsEnabled);
        QCOMPARE(seen.others, untouched);
        QVERIFY(seen.repainted);
        QVERIFY(window->isIdle());
        QCOMPARE(untouchedControls(form), untouched);
    }

    // Closing the window while a reply is held back cancels the exchange; the waiting command unwinds and
    // the program's event loop ends. The closing keys do what the close button does.
    void closingDuringAnExchangeEndsTheProgram_data()
    {
        QTest::addColumn<QKeySequence>("keys");  // none: the close button
        // Some platforms bind no key to Quit; the row is then left out, since an empty sequence
        // would stand for the close button.
        const QList<QKeySequence> quit = QKeySequence::keyBindings(QKeySequence::Quit);
        QTest::newRow("closeButton") << QKeySequence();
        QTest::newRow("ctrlW") << QKeySequence(Qt::CTRL | Qt::Key_W);
        if (!quit.isEmpty()) {
            QTest::newRow("quit") << quit.first();
        }
    }
    void closingDuringAnExchangeEndsTheProgram()
    {
        QFETCH(QKeySequence, keys);
        Form1& form = window->form;
        TestHttpsServer::Reply held{200, "text/xml; charset=utf-8", listing("")};
        // Nothing in this test releases the reply, so the command can end only by being cancelled.
        held.never = true;
        window->server.queueReply(held);
        whileWaiting(&form, [&] {
            // Closing waits until the server has the request, so that it falls within the exchange
            // and not before it.
            if (window->server.requests().empty()) {
                return false;
            }
            if (keys.isEmpty()) {
                form.close();
            } else {
                QTest::keySequence(form.focusWidget(), keys);  // the window itself while busy
            }
            return true;
        });
        // The press must happen inside exec(): closing the last window can end only an event loop
        // that is already running. The command then waits within this timer's call, and exec()
        // cannot return before it has unwound.
        QTimer::singleShot(0, &form, [&] { window->press(control<QPushButton>(form, "cmdGetAll")); });
        // Gives exit code 1 if closing does not end the program, so the comparison with 0 fails
        // where the test would otherwise run on.
        QTimer::singleShot(10000, &form, [] { QCoreApplication::exit(1); });

        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!form.isVisible());
        // Closing hides the form without destroying it, so its status and state can still be read
        // until cleanup().
        QVERIFY2(isErrorText(form.statusText(), QStringLiteral("cancelled")), qPrintable(form.statusText()));
        QVERIFY(!control<SoapClient>(form, "SOAP1")->isExchanging());
        QVERIFY(!form.isBusy());
        QVERIFY(!showsWaitPointer());
    }
};

QTEST_MAIN(ConnectCommandTest)
#include "ConnectCommandTest.moc"
