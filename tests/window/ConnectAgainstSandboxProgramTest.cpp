// Connect end to end against the sandbox program, started the way the demo starts it: the window's
// texts at start are accepted at once, every campaign is listed sorted by status, and a refused account
// shows the service's fault and leaves the list empty.

#include "CaCertificates.h"
#include "SandboxProcess.h"
#include "WindowDriver.h"
#include "WindowState.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

class ConnectAgainstSandboxProgramTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SandboxProcess> sandbox;
    std::unique_ptr<WindowDriver> window;

    void start(std::optional<int> campaigns)
    {
        sandbox = std::make_unique<SandboxProcess>(QStringLiteral(SANDBOX_PROGRAM), campaigns);
        window = std::make_unique<WindowDriver>(sandbox->serviceBaseUri(), loadCaFile(sandbox->caFile()));
    }

    QString pressConnect()
    {
        window->press(control<QPushButton>(window->form, "cmdGetAll"));
        return window->form.statusText();
    }

private slots:
    void cleanup()
    {
        window.reset();
        sandbox.reset();
    }

    void listsEveryCampaignSortedByStatus_data()
    {
        QTest::addColumn<int>("campaigns");
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("aFewHundred") << 300;
    }
    void listsEveryCampaignSortedByStatus()
    {
        QFETCH(int, campaigns);
        start(campaigns);
        QCOMPARE(pressConnect(), QStringLiteral("Ok."));
        const QList<QStringList> rows = window->listedRows();
        QCOMPARE(rows.size(), campaigns);
        QVERIFY(sortedByStatus(campaignList(window->form)));
        QSet<QString> ids;
        for (const QStringList& row : rows) {
            QVERIFY(!row[CampaignRow::Id].isEmpty());
            QVERIFY(!row[CampaignRow::Status].isEmpty());
            ids << row[CampaignRow::Id];
        }
        QCOMPARE(ids.size(), campaigns);
        QVERIFY(window->isIdle());
    }

    // The samples as the demo shows them: Connect works with the texts the window opens with.
    void samplesAreListedWithTheTextsAtStart()
    {
        start(std::nullopt);
        QCOMPARE(pressConnect(), QStringLiteral("Ok."));
        const QList<QStringList> rows = window->listedRows();
        QVERIFY(!rows.isEmpty());
        QVERIFY(sortedByStatus(campaignList(window->form)));
        QCOMPARE(pressConnect(), QStringLiteral("Ok."));
        QCOMPARE(window->listedRows(), rows);
    }

    // The status line as the user reads it: the service's fault, with its detail's code and trigger.
    void refusedAccountShowsTheFaultAndEmptiesTheList_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("shown");
        const auto refused = [](const char* credential) {
            return QStringLiteral(
                       "Error: soapenv:Server.userException: wrong credential: %1 (code 7, trigger \"%1\")")
                .arg(QLatin1String(credential));
        };
        QTest::newRow("password") << "txtPassword" << refused("password");
        QTest::newRow("token") << "txtToken" << refused("token");
        QTest::newRow("email") << "txtEmail" << refused("email");
        QTest::newRow("clientEmail") << "txtClientEmail" << refused("clientEmail");
    }
    void refusedAccountShowsTheFaultAndEmptiesTheList()
    {
        QFETCH(QString, box);
        QFETCH(QString, shown);
        start(3);
        QCOMPARE(pressConnect(), QStringLiteral("Ok."));
        auto* edited = window->form.findChild<QLineEdit*>(box);
        QVERIFY(edited);
        const QString original = edited->text();
        edited->setText(original + QStringLiteral("x"));
        QCOMPARE(pressConnect(), shown);
        QCOMPARE(campaignList(window->form).count(), 0);
        QVERIFY(window->isIdle());

        edited->setText(original);
        QCOMPARE(pressConnect(), QStringLiteral("Ok."));
        QCOMPARE(campaignList(window->form).count(), 3);
    }
};

QTEST_MAIN(ConnectAgainstSandboxProgramTest)
#include "ConnectAgainstSandboxProgramTest.moc"
