/*
 * Runs the window's commands against a sandbox service and checks that campaigns survive the way
 * into the window and back. Before each test, init() starts a service with an account of its own
 * and types the credentials into the window; cleanup() drops the window before the service. The
 * tests list the campaigns, change or add one through the controls, and then list again, because
 * the rows on show keep their old values until the next Connect. Rows are compared as whole lists
 * of texts, so an unwanted change in another column fails too.
 */
#include "RunningSandbox.h"
#include "WindowDriver.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUuid>

#include <memory>

namespace {

// A fresh account for every run: nothing secret is kept in the code.
Account freshAccount()
{
    // One UUID feeds all three credentials: its first 8 characters go into the email, all 36 are
    // the password, and the token is its 32 hex digits in upper case, without the four hyphens.
    const QString unique = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return {"advertiser-" + unique.left(8).toStdString() + "@example.com", std::nullopt, unique.toStdString(),
            unique.toUpper().remove(QLatin1Char('-')).toStdString()};
}

// Gives the first row of that name, or -1 when there is none, which the Add New test uses to show
// that its campaign is not listed beforehand.
int rowNamed(const QList<QStringList>& rows, const QString& name)
{
    for (int row = 0; row < rows.size(); ++row) {
        if (rows[row][CampaignRow::Name] == name) {
            return row;
        }
    }
    return -1;
}

}  // namespace

// Connect, a click, Update and Add New against the sandbox service, as a user would use them.
class CommandsAgainstSandboxTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RunningSandbox> sandbox;
    std::unique_ptr<WindowDriver> window;

    // Connect; true when the listing succeeded.
    bool listCampaigns()
    {
        // The status is read right after the press, so this relies on press() returning only when
        // the command has ended. On failure the status line holds the reason, which callers print.
        window->press(control<QPushButton>(window->form, "cmdGetAll"));
        return window->form.statusText() == QLatin1String("Ok.");
    }

private slots:
    void init()
    {
        const Account account = freshAccount();
        SandboxConfig config = RunningSandbox::defaultConfig();
        config.account = account;
        // One campaign targets more countries than a text box holds by default (32767 characters).
        Campaign& everywhere = config.campaigns.front();
        // The reference points into config, so the campaign must be filled before config is moved
        // into the sandbox. The default configuration must hold at least one campaign.
        everywhere.name = "Everywhere";
        everywhere.geoTargeting.clear();
        // The 2500 names alone make 46,390 characters; a plain countries tag pair around each adds
        // 23, which brings the markup to 103,890, above the 100,000 that the long targeting test
        // asks for.
        for (int i = 0; i < 2500; ++i) {
            everywhere.geoTargeting.push_back({"countries", "Country number " + std::to_string(i)});
        }
        sandbox = std::make_unique<RunningSandbox>(std::move(config));
        window =
            std::make_unique<WindowDriver>(ServiceBaseUri(sandbox->baseUri()), sandbox->caCertificates());
        // The account has no client email, so txtClientEmail keeps the text the window opened
        // with.
        control<QLineEdit>(window->form, "txtEmail")->setText(QString::fromStdString(account.email));
        control<QLineEdit>(window->form, "txtPassword")->setText(QString::fromStdString(account.password));
        control<QLineEdit>(window->form, "txtToken")->setText(QString::fromStdString(account.token));
    }
    void cleanup()
    {
        window.reset();
        sandbox.reset();
    }

    // A campaign whose name holds "&" and "<" and whose targeting has child elements: only the budget
    // may change on its way through the window and back.
    void updatedBudgetIsListedAfterConnect()
    {
        QVERIFY2(listCampaigns(), qPrintable(window->form.statusText()));
        const QList<QStringList> before = window->listedRows();
        // Looked up as plain text, so the row is found only if the entities of the reply were
        // decoded.
        const int row = rowNamed(before, QStringLiteral("Fish & Chips <Lunch>"));
        QVERIFY(row >= 0);
        // Days as the service writes them, with the account's zone offset; no end day reads empty.
        QCOMPARE(before[row][CampaignRow::StartDay], QStringLiteral("2005-02-01-08:00"));
        QCOMPARE(before[row][CampaignRow::EndDay], QString());
        window->click(row);
        // A click leaves this text standing when it is done; it does not end on "Ok." as Connect
        // does.
        QCOMPARE(window->form.statusText(), QStringLiteral("Querying web service..."));
        QCOMPARE(control<QLineEdit>(window->form, "txtStartDate")->text(),
                 QStringLiteral("2005-02-01-08:00"));
        QCOMPARE(control<QLineEdit>(window->form, "txtDailyBudget")->text(),
                 before[row][CampaignRow::DailyBudget]);
        const QStringList statistics = window->statisticsOnShow();
        QCOMPARE(statistics.size(), 6);
        // An empty QString in the search matches null and empty texts alike, so one blank
        // statistic is enough to fail.
        QVERIFY2(!statistics.contains(QString()), qPrintable(statistics.join('|')));

        control<QLineEdit>(window->form, "txtDailyBudget")->setText(QStringLiteral("2750000"));
        window->press(control<QPushButton>(window->form, "cmdUpdateCampaign"));
        QCOMPARE(window->form.statusText(), QStringLiteral("Campaign updated."));
        // Update leaves the list alone: the old budget stays on show until the next Connect.
        QCOMPARE(window->listedRows(), before);
        QVERIFY2(listCampaigns(), qPrintable(window->form.statusText()));

        const QList<QStringList> after = window->listedRows();
        QCOMPARE(after.size(), before.size());
        // The old row with one column replaced: any other column altered by the round trip makes
        // the comparison fail.
        QStringList expected = before[row];
        expected[CampaignRow::DailyBudget] = QStringLiteral("2750000");
        QCOMPARE(after[rowNamed(after, expected[CampaignRow::Name])], expected);
    }

    // Its targeting markup, some 100,000 characters, goes through the details and Update whole.
    void longTargetingGoesBackWhole()
    {
        QVERIFY2(listCampaigns(), qPrintable(window->form.statusText()));
        const QList<QStringList> before = window->listedRows();
        const int row = rowNamed(before, QStringLiteral("Everywhere"));
        QVERIFY(row >= 0);
        // Makes sure the text is long enough to prove something: a text under the default limit of
        // the box would pass even if that limit were in force.
        QVERIFY(before[row][CampaignRow::GeoTargeting].size() > 100000);
        window->click(row);
        QCOMPARE(control<QLineEdit>(window->form, "txtGeo")->text(), before[row][CampaignRow::GeoTargeting]);

        control<QLineEdit>(window->form, "txtDailyBudget")->setText(QStringLiteral("3000000"));
        window->press(control<QPushButton>(window->form, "cmdUpdateCampaign"));
        QCOMPARE(window->form.statusText(), QStringLiteral("Campaign updated."));
        QVERIFY2(listCampaigns(), qPrintable(window->form.statusText()));

        QStringList expected = before[row];
        expected[CampaignRow::DailyBudget] = QStringLiteral("3000000");
        const QList<QStringList> after = window->listedRows();
        QCOMPARE(after[rowNamed(after, QStringLiteral("Everywhere"))], expected);
    }

    void addedCampaignIsListedAmongThePaused()
    {
        QVERIFY2(listCampaigns(), qPrintable(window->form.statusText()));
        const int listedBefore = campaignList(window->form).count();
        QCOMPARE(rowNamed(window->listedRows(), QStringLiteral("APITestAdd")), -1);

        window->press(control<QPushButton>(window->form, "cmdAddNew"));
        QCOMPARE(window->form.statusText(), QStringLiteral("Ok."));
        // Add New does not touch the list either; the new row appears with the Connect that
        // follows.
        QCOMPARE(campaignList(window->form).count(), listedBefore);
        QVERIFY2(listCampaigns(), qPrintable(window->form.statusText()));

        const QList<QStringList> rows = window->listedRows();
        QCOMPARE(rows.size(), listedBefore + 1);
        const int added = rowNamed(rows, QStringLiteral("APITestAdd"));
        QVERIFY(added >= 0);
        QCOMPARE(rows[added][CampaignRow::Status], QStringLiteral("Paused"));
        QCOMPARE(rows[added][CampaignRow::DailyBudget], QStringLiteral("1000000"));
        QStringList paused;
        for (const QStringList& row : rows) {
            if (row[CampaignRow::Status] == QLatin1String("Paused")) {
                paused << row[CampaignRow::Name];
            }
        }
        // At least two, so that the new campaign stands beside one that was paused before it.
        QVERIFY2(paused.contains(QStringLiteral("APITestAdd")) && paused.size() >= 2,
                 qPrintable(paused.join('|')));
    }
};

QTEST_MAIN(CommandsAgainstSandboxTest)
#include "CommandsAgainstSandboxTest.moc"
