/*
 * Presses the window's add button against a test server and checks both sides of the command. One
 * test looks at the request, which must be the same fixed campaign whatever the window holds. The
 * other feeds in a good reply and several bad ones and looks at the status text, while the list
 * and the details must stay as they were. Each run queues its replies before the press that uses
 * them.
 */
#include "CampaignCreation.h"
#include "CampaignTestWindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// Differs from the added campaign in name, status and budget, so a value taken from the window by
// mistake would show in the request.
const QStringList spring{"42", "Spring", "Active", "2005-01-01", "2005-12-31", "5000000", "", ""};

// Body content without its envelope; the data rows below wrap it themselves.
const std::string added = "<addCampaignResponse><addCampaignReturn><id>77</id><name>APITestAdd</name>"
                          "</addCampaignReturn></addCampaignResponse>";

}  // namespace

class AddNewCommandTest : public QObject {
    Q_OBJECT

    std::unique_ptr<CampaignTestWindow> window;

private slots:
    // Qt Test calls this before each test function and each data row, so rows, recorded requests
    // and unused replies do not carry over.
    void init() { window = std::make_unique<CampaignTestWindow>(); }
    void cleanup() { window.reset(); }

    void sendsTheTestCampaignWhateverTheWindowHolds()
    {
        // One reply for each of the two presses below.
        window->replyWith(added);
        window->replyWith(added);

        // Before any listing, with nothing typed.
        window->press(control<QPushButton>(window->form, "cmdAddNew"));
        QCOMPARE(window->form.statusText(), QStringLiteral("Ok."));

        // Now the window holds a selected row and edited fields, each unlike what must be sent:
        // the name Other, a budget of 1 and the first status.
        window->showRows({spring});
        window->select(0);
        control<QLineEdit>(window->form, "txtName")->setText(QStringLiteral("Other"));
        control<QLineEdit>(window->form, "txtDailyBudget")->setText(QStringLiteral("1"));
        control<QComboBox>(window->form, "cboStatus")->setCurrentIndex(0);
        window->press(control<QPushButton>(window->form, "cmdAddNew"));
        QCOMPARE(window->form.statusText(), QStringLiteral("Ok."));

        QCOMPARE(window->requestCount(), 2);
        // Comparing the whole bodies catches any window value that slips in, even outside the
        // campaign parameter. The checks after it then need only the first request.
        QCOMPARE(window->requestBody(1), window->requestBody(0));
        const ReceivedCall call = window->request(0);
        QCOMPARE(call.operation(), QStringLiteral("addCampaign"));
        QCOMPARE(call.parameterNames(), QStringList{"campaign"});
        // Compared as text, so the order of the three elements counts, and a fourth element such
        // as a start day would fail the test.
        QCOMPARE(call.parameter("campaign"),
                 canonicalMarkup(
                     "<dailyBudget>1000000</dailyBudget><name>APITestAdd</name><status>Paused</status>"));
    }

    void resultText_data()
    {
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("faultPart");

        QTest::newRow("campaignAdded")
            << 200 << QString::fromStdString(TestHttpsServer::envelope(added)) << true << "";
        // Status 200 alone is not success: a response element with nothing in it must be reported
        // as an error.
        QTest::newRow("responseWithoutAnyChild")
            << 200 << QString::fromStdString(TestHttpsServer::envelope("<addCampaignResponse/>")) << false
            << "";
        // Text directly inside the response does not count as an answer either; here 77 stands
        // where a child element is needed.
        QTest::newRow("responseWithTextOnly") << 200
                                              << QString::fromStdString(TestHttpsServer::envelope(
                                                     "<addCampaignResponse>77</addCampaignResponse>"))
                                              << false << "";
        // The only row that names a fault part: the server's fault string must reach the status
        // text.
        QTest::newRow("fault") << 500
                               << QString::fromStdString(
                                      TestHttpsServer::faultEnvelope("soapenv:Server", "Too many campaigns"))
                               << false << "Too many campaigns";
    }
    void resultText()
    {
        QFETCH(int, httpStatus);
        QFETCH(QString, reply);
        QFETCH(bool, ok);
        QFETCH(QString, faultPart);
        window->showRows({spring});
        // Taken before the press, to show that neither success nor failure changes the list or the
        // details. Even an accepted campaign does not appear in the list.
        const QList<QStringList> listed = window->listedRows();
        const QStringList shown = window->detailsOnShow();
        // The values fill status, content type and body in that order; the delay and never keep
        // their defaults, so the reply goes out at once.
        window->server.queueReply({httpStatus, "text/xml; charset=utf-8", reply.toStdString()});

        window->press(control<QPushButton>(window->form, "cmdAddNew"));

        const QString status = window->form.statusText();
        if (ok) {
            QCOMPARE(status, QStringLiteral("Ok."));
        } else {
            // Prints the actual status text when the check fails.
            QVERIFY2(isErrorText(status, faultPart), qPrintable(status));
        }
        // Nothing waits between the press and these checks, so the command must be over by the
        // time press() returns.
        QVERIFY(window->isIdle());
        QCOMPARE(window->listedRows(), listed);
        QCOMPARE(window->detailsOnShow(), shown);
    }
};

QTEST_MAIN(AddNewCommandTest)
#include "AddNewCommandTest.moc"
