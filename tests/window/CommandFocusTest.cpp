// The focus around the four commands, run against the sandbox by mouse and by keyboard: the control that
// started a command has the focus again when the command ends, no text box took it meanwhile, and no text
// is selected anywhere.

#include "RunningSandbox.h"
#include "WindowDriver.h"
#include "WindowState.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <memory>

namespace {

// The values index the array in trigger(), so both must keep the same order: Update is 2 and picks
// cmdUpdateCampaign. The data rows carry them as int and the test casts them back.
enum Command { Connect, ListClick, Update, AddNew };
enum Input { Mouse, Keyboard };

}  // namespace

class CommandFocusTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RunningSandbox> sandbox;
    // Declared after the sandbox, so that it is destroyed first even without cleanup().
    std::unique_ptr<WindowDriver> window;

    QWidget* trigger(Command command)
    {
        Form1& form = window->form;
        QWidget* const triggers[] = {
            control<QPushButton>(form, "cmdGetAll"), control<QTreeView>(form, "lvwCampaigns"),
            control<QPushButton>(form, "cmdUpdateCampaign"), control<QPushButton>(form, "cmdAddNew")};
        return triggers[command];
    }

private slots:
    void init()
    {
        sandbox = std::make_unique<RunningSandbox>();
        window =
            std::make_unique<WindowDriver>(ServiceBaseUri(sandbox->baseUri()), sandbox->caCertificates());
        // QApplication::focusWidget() names a widget only in the active window, so the focus
        // checks mean nothing until the window is active.
        QVERIFY(QTest::qWaitForWindowActive(&window->form));
        const Account account = RunningSandbox::testAccount();
        control<QLineEdit>(window->form, "txtEmail")->setText(QString::fromStdString(account.email));
        // The client email is optional in an account; reading it here relies on the test account
        // having one.
        control<QLineEdit>(window->form, "txtClientEmail")
            ->setText(QString::fromStdString(*account.clientEmail));
        control<QLineEdit>(window->form, "txtPassword")->setText(QString::fromStdString(account.password));
        control<QLineEdit>(window->form, "txtToken")->setText(QString::fromStdString(account.token));
    }
    void cleanup()
    {
        window.reset();
        sandbox.reset();
    }

    void focusComesBackToWhatStartedTheCommand_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("input");
        QTest::addColumn<bool>("wrongPassword");
        QTest::addColumn<QString>("status");  // what the status line then reads; an error text starts so
        const struct {
            const char* name;
            Command command;
            const char* status;
        } commands[] = {
            {"connect", Connect, "Ok."},
            {"listClick", ListClick, "Querying web service..."},
            {"update", Update, "Campaign updated."},
            {"addNew", AddNew, "Ok."},
        };
        for (const auto& run : commands) {
            // Four commands by two inputs give eight rows, from connectByMouse to
            // addNewByKeyboard; the refused Connect makes the ninth.
            QTest::addRow("%sByMouse", run.name) << int(run.command) << int(Mouse) << false << run.status;
            QTest::addRow("%sByKeyboard", run.name)
                << int(run.command) << int(Keyboard) << false << run.status;
        }
        QTest::newRow("connectRefusedByTheService") << int(Connect) << int(Keyboard) << true << "Error: ";
    }
    void focusComesBackToWhatStartedTheCommand()
    {
        QFETCH(int, command);
        QFETCH(int, input);
        QFETCH(bool, wrongPassword);
        QFETCH(QString, status);
        Form1& form = window->form;
        // A click and an Update need a listed campaign, so these runs first connect and click row
        // 0, before anything is recorded.
        if (command == ListClick || command == Update) {
            window->press(control<QPushButton>(form, "cmdGetAll"));
            QCOMPARE(form.statusText(), QStringLiteral("Ok."));
            window->click(0);
        }
        if (wrongPassword) {
            control<QLineEdit>(form, "txtPassword")->setText(QStringLiteral("not the password"));
        }
        QWidget* started = trigger(Command(command));
        // Taken after the preparation and before the command. Equal lists at the end, with this
        // one empty, show that no text was selected at either moment.
        const QStringList selectedBefore = selectedTexts(form);
        QWidgetList focusedMeanwhile;
        // The lambda writes to a local list, so the connection is cut again before the checks,
        // which may return early. The list can hold null for a moment without focus; the cast in
        // the last loop lets null pass.
        const auto watch = connect(qApp, &QApplication::focusChanged, this,
                                   [&](QWidget*, QWidget* now) { focusedMeanwhile << now; });

        if (input == Mouse && command == ListClick) {
            window->click(0);
        } else if (input == Mouse) {
            // The list's mouse click is handled above, so what remains here is a button and the
            // cast succeeds.
            window->press(qobject_cast<QPushButton*>(started));
        } else {
            // Tabbed to, then Return: on a button it presses it, in the list it clicks the current row.
            started->setFocus(Qt::TabFocusReason);
            // Giving the focus to the control is itself a focus change; it is dropped so that only
            // those caused by the command count.
            focusedMeanwhile.clear();
            QTest::keyClick(started, Qt::Key_Return);
        }
        disconnect(watch);

        // Only the start is compared, so the refused Connect passes with whatever error text
        // follows the prefix.
        QVERIFY2(form.statusText().startsWith(status), qPrintable(form.statusText()));
        QVERIFY(window->isIdle());
        QCOMPARE(QApplication::focusWidget(), started);
        QCOMPARE(selectedTexts(form), selectedBefore);
        QVERIFY(selectedBefore.isEmpty());
        for (QWidget* focused : focusedMeanwhile) {
            QVERIFY2(!qobject_cast<QLineEdit*>(focused), qPrintable(focused->objectName()));
        }
    }
};

QTEST_MAIN(CommandFocusTest)
#include "CommandFocusTest.moc"
