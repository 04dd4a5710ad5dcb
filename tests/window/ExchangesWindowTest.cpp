/*
 * Drives the main window against a local test server and checks the window that lists its SOAP
 * exchanges: rows, request and reply texts, masking of secrets, saving, copying and keys. Most
 * tests queue the replies first, run commands through the form's buttons, open the list with F12
 * or showExchanges(), and then read it through helpers that find its parts by object name. Rows
 * stand in the order in which the server got the requests, so a row number also indexes the
 * server's record of request bodies. Selecting a row fills the texts only after a turn of the
 * event loop.
 */
#include "CampaignTestWindow.h"
#include "ExchangeListModel.h"
#include "ServiceReplies.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <memory>

namespace {

// Both values must be unlike any other text in the exchanges, because showsASecret() looks for
// them as plain substrings.
const QString password = QStringLiteral("s3cret-pw");
const QString token = QStringLiteral("T0KEN-xyz");

QWidget* exchangesWindow()
{
    // Top-level widgets include hidden ones, so the window is found before it is first shown. The
    // helpers below use the result unchecked and need a form to exist.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("ExchangesWindow")) {
            return widget;
        }
    }
    return nullptr;
}

QTreeView* exchangeList()
{
    return exchangesWindow()->findChild<QTreeView*>(QStringLiteral("exchangeList"));
}

QString shownText(const char* name)
{
    return exchangesWindow()->findChild<QPlainTextEdit*>(QLatin1String(name))->toPlainText();
}

// The texts are indexed by the model's column numbers, so a test can pick a cell with
// ExchangeListModel::Status and the like.
QStringList rowTexts(int row)
{
    const QAbstractItemModel& model = *exchangeList()->model();
    QStringList texts;
    for (int column = 0; column < model.columnCount(); ++column) {
        texts << model.index(row, column).data().toString();
    }
    return texts;
}

void selectExchange(int row)
{
    exchangeList()->setCurrentIndex(exchangeList()->model()->index(row, 0));
    QCoreApplication::processEvents();  // the texts are filled at the event loop's next turn
}

bool showsASecret(const QString& text)
{
    return text.contains(password) || text.contains(token);
}

// Runs `answer` on the file dialog that the next step opens, once it is up.
void onFileDialog(const std::function<void(QFileDialog&)>& answer)
{
    // The answer is copied into the timer, which outlives the caller's temporary. A modal dialog
    // blocks the click that opens it, so this has to be set up beforehand; the timer then fires
    // inside the dialog's own event loop. If no file dialog is up, nothing is answered and the
    // caller's later checks fail.
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog) {
            answer(*dialog);
        }
    });
}

}  // namespace

// Each test gets a window of its own, so request counts and list rows start from zero.
class ExchangesWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<CampaignTestWindow> window;

    // Known secrets replace the placeholders before any command runs, so that every request
    // carries them.
    void setSecretsInTheWindow()
    {
        control<QLineEdit>(window->form, "txtPassword")->setText(password);
        control<QLineEdit>(window->form, "txtToken")->setText(token);
    }

    // Connect, a click on the first row, an Update refused by the service, and an Add New that meets an
    // HTML page of HTTP 404 in place of the service.
    void runTheFourCommands()
    {
        // Two campaigns, so that a later test can click the second row as well.
        window->server.queueReply(
            {200, "text/xml; charset=utf-8", listing(campaign("42", "Active") + campaign("7", "Paused"))});
        window->press(control<QPushButton>(window->form, "cmdGetAll"));
        // One click on a row sends two requests, first for the flag and then for the statistics,
        // and takes these two replies in that order. With the listing before them and the two
        // commands after them, that makes requests 0 to 4.
        window->replyWith(flagReply("true"));
        window->replyWith(statsReply("<clicks>7</clicks>"));
        window->click(0);
        window->replyWithFault("The campaign cannot be updated: its end day is before its start day");
        window->press(control<QPushButton>(window->form, "cmdUpdateCampaign"));
        // The page repeats the token, so masking is put to the test in a reply as well as in
        // requests.
        window->server.queueReply({404, "text/html; charset=utf-8",
                                   "<html><head><title>404 Not Found</title></head><body><h1>Not Found</h1>"
                                   "<p>No service here for token "
                                       + token.toStdString() + "</p></body></html>"});
        window->press(control<QPushButton>(window->form, "cmdAddNew"));
    }

private slots:
    void init()
    {
        window = std::make_unique<CampaignTestWindow>();
        setSecretsInTheWindow();
    }
    // Destroyed before the next window is made, as exchangesWindow() searches the whole
    // application and takes the first match.
    void cleanup() { window.reset(); }

    void listsEveryExchangeWithItsStatusAndOutcome()
    {
        runTheFourCommands();
        QCOMPARE(window->requestCount(), 5);
        // The exchanges were recorded while the window was hidden; opening it later must show them
        // all.
        QVERIFY(!exchangesWindow()->isVisible());

        QTest::keyClick(&window->form, Qt::Key_F12);
        QVERIFY(exchangesWindow()->isVisible());
        QCOMPARE(exchangesWindow()->windowTitle(), QStringLiteral("SOAP Exchanges"));
        QCOMPARE(exchangeList()->model()->rowCount(), 5);
        const QStringList expected[] = {
            {"getAllAdWordsCampaigns", "HTTP 200 OK", "reply"},
            {"getOptimizeAdServing", "HTTP 200 OK", "reply"},
            {"getCampaignStats", "HTTP 200 OK", "reply"},
            {"updateCampaign", "HTTP 500 Internal Server Error", "fault"},
            {"addCampaign", "HTTP 404 Not Found", "fault"},
        };
        for (int row = 0; row < 5; ++row) {
            const QStringList texts = rowTexts(row);
            // The extra parentheses keep the commas between the braces from splitting the macro's
            // arguments.
            QCOMPARE((QStringList{texts[ExchangeListModel::Operation], texts[ExchangeListModel::Status],
                                  texts[ExchangeListModel::Outcome]}),
                     expected[row]);
            // The time itself varies from run to run, so just its unit is checked.
            QVERIFY(texts[ExchangeListModel::Duration].endsWith(QLatin1String(" ms")));
            QVERIFY2(!showsASecret(texts.join(QLatin1Char('|'))), qPrintable(texts.join(QLatin1Char('|'))));
            // The bytes that the server received, as the list counts them.
            QCOMPARE(texts[ExchangeListModel::RequestBytes],
                     QStringLiteral("%1 bytes").arg(window->requestBody(row).size()));
        }
    }

    void showsTheRequestAndTheReplyAsTheyWentOverTheWire()
    {
        runTheFourCommands();
        QTest::keyClick(&window->form, Qt::Key_F12);

        selectExchange(3);
        const QString request = shownText("Request");
        QVERIFY2(request.startsWith(window->server.baseUrl().prepend(QStringLiteral("POST "))),
                 qPrintable(request));
        // The line breaks on both sides make this a whole header line: the header is sent, with an
        // empty quoted value.
        QVERIFY(request.contains(QLatin1String("\nSOAPAction: \"\"\n")));
        // The length is that of the body as sent. The text shown is masked and indented, so its
        // own length would differ.
        QVERIFY(
            request.contains(QStringLiteral("\nContent-Length: %1\n").arg(window->requestBody(3).size())));
        QVERIFY(request.contains(QLatin1String("<password>***</password>")));
        QVERIFY(request.contains(QLatin1String("<token>***</token>")));
        QVERIFY(request.contains(QLatin1String("\n    <m:updateCampaign")));  // indented, Body's child
        QVERIFY2(!showsASecret(request), qPrintable(request));
        // Masked for the eye only: the service received them.
        QVERIFY(QString::fromStdString(window->requestBody(3)).contains(password));

        const QString fault = shownText("Reply");
        QVERIFY2(fault.startsWith(QLatin1String("HTTP 500 Internal Server Error\n")), qPrintable(fault));
        QVERIFY(fault.contains(QLatin1String("Content-Type: text/xml; charset=utf-8")));
        QVERIFY(fault.contains(QLatin1String("its end day is before its start day</faultstring>")));

        selectExchange(4);
        const QString page = shownText("Reply");
        QVERIFY2(page.startsWith(QLatin1String("HTTP 404 Not Found\n")), qPrintable(page));
        QVERIFY(page.contains(QLatin1String("Content-Type: text/html")));
        QVERIFY(page.contains(QLatin1String("<h1>Not Found</h1>")));
        // The page is HTML and not a SOAP envelope, so the token has no element of its own here;
        // it has to be masked by its value.
        QVERIFY(page.contains(QLatin1String("No service here for token ***")));
        QVERIFY2(!showsASecret(page), qPrintable(page));
    }

    void savesAndCopiesTheSelectedExchangeMasked()
    {
        runTheFourCommands();
        QTest::keyClick(&window->form, Qt::Key_F12);
        selectExchange(4);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("exchange.txt"));
        // The path is captured by value because the answer runs later, from the dialog's event
        // loop. QFileDialog::accept is protected, hence the call by name.
        onFileDialog([path](QFileDialog& dialog) {
            dialog.selectFile(path);
            QMetaObject::invokeMethod(&dialog, "accept");
        });
        exchangesWindow()->findChild<QPushButton*>(QStringLiteral("saveExchange"))->click();

        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(saved.readAll());
        QVERIFY2(text.contains(QLatin1String(" addCampaign https://127.0.0.1:")), qPrintable(text));
        QVERIFY(text.contains(QLatin1String("<password>***</password>")));
        QVERIFY(text.contains(QLatin1String("HTTP 404 Not Found\n")));
        // Besides the request and the reply, the saved text ends an exchange with a line that
        // joins status and outcome.
        QVERIFY(text.contains(QLatin1String("\nHTTP 404 Not Found, fault: ")));
        QVERIFY2(!showsASecret(text), qPrintable(text));

        exchangesWindow()->findChild<QPushButton*>(QStringLiteral("copyExchange"))->click();
        // Copying must give exactly the saved text, so the masking checked above holds for the
        // clipboard too.
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
    }

    void followsAnExchangeAsItHappens()
    {
        window->form.showExchanges();
        // Lets the work that opening the window has posted run before the command starts.
        QTest::qWait(0);
        window->server.queueReply({200, "text/xml; charset=utf-8", listing(campaign("42", "Active")), 400});
        QString requestMeanwhile;
        QString replyMeanwhile;
        // Fires while press() is still handling events for the running command, which is why the
        // texts can be taken by reference and checked right after press() returns. The request is
        // readable at once; the reply shows a notice in its place.
        QTimer::singleShot(200, [&] {
            requestMeanwhile = shownText("Request");
            replyMeanwhile = shownText("Reply");
        });
        window->press(control<QPushButton>(window->form, "cmdGetAll"));
        QVERIFY2(requestMeanwhile.contains(QLatin1String("<m:getAllAdWordsCampaigns")),
                 qPrintable(requestMeanwhile));
        QCOMPARE(replyMeanwhile, QStringLiteral("(waiting for the reply)"));
        // Retried, because the final text arrives with a later turn of the event loop.
        QTRY_VERIFY(shownText("Reply").contains(QLatin1String("<getAllAdWordsCampaignsResponse>")));
        QCOMPARE(rowTexts(0)[ExchangeListModel::Outcome], QStringLiteral("reply"));
    }

    void escapeClosesItAndItOpensAgainWithTheSameList()
    {
        runTheFourCommands();
        QTest::keyClick(&window->form, Qt::Key_F12);
        QVERIFY(QTest::qWaitForWindowActive(exchangesWindow()));
        // A row other than the last, so that a jump to the newest exchange would be noticed.
        selectExchange(1);
        QTest::keyClick(exchangesWindow(), Qt::Key_Escape);
        QVERIFY(!exchangesWindow()->isVisible());

        window->replyWith(flagReply("false"));
        window->replyWith(statsReply("<clicks>1</clicks>"));
        window->click(1);
        window->form.showExchanges();
        // The five exchanges from before and the two of the second click, which arrived while the
        // window was closed: rows 5 and 6.
        QCOMPARE(exchangeList()->model()->rowCount(), 7);
        QCOMPARE(rowTexts(6)[ExchangeListModel::Operation], QStringLiteral("getCampaignStats"));
        // The user's choice of row stands; the list went on below it.
        QCOMPARE(exchangeList()->currentIndex().row(), 1);
    }

    void theStatusLinesContextMenuOpensIt()
    {
        // With the ActionsContextMenu policy Qt builds the menu from the widget's own actions, so
        // checking actions and policy covers the menu without opening it.
        const QList<QAction*> actions = control<QLabel>(window->form, "StatusBar1Text")->actions();
        QCOMPARE(actions.size(), 1);
        QCOMPARE(actions[0]->text(), QStringLiteral("Show SOAP Exchanges\u2026"));
        QCOMPARE(control<QLabel>(window->form, "StatusBar1Text")->contextMenuPolicy(),
                 Qt::ActionsContextMenu);
        actions[0]->trigger();
        QVERIFY(exchangesWindow()->isVisible());
    }

    void theMainWindowKeepsItsFocusAndStatusText()
    {
        QWidget* focused = QApplication::focusWidget();
        const QString status = window->form.statusText();
        QTest::keyClick(&window->form, Qt::Key_F12);
        QVERIFY(exchangesWindow()->isVisible());
        QCOMPARE(window->form.statusText(), status);
        // The form's own focusWidget() is its remembered focus child. It still answers when
        // another window is active, unlike QApplication::focusWidget().
        QCOMPARE(window->form.focusWidget(), focused);
    }

    void everyPartHasAnAccessibleNameAndTabReachesTheTexts()
    {
        window->server.queueReply({200, "text/xml; charset=utf-8", listing(campaign("42", "Active"))});
        window->press(control<QPushButton>(window->form, "cmdGetAll"));
        window->form.showExchanges();
        // Only an active window has the application's focus widget, from which the walk below
        // starts.
        QVERIFY(QTest::qWaitForWindowActive(exchangesWindow()));
        QStringList reached;
        for (int step = 0; step < 6; ++step) {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            // The buttons set no accessible name, as their captions serve for it, so they are
            // recorded by object name.
            reached << (focus->accessibleName().isEmpty() ? focus->objectName() : focus->accessibleName());
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        // A QPlainTextEdit takes Tab as input by default. Getting from Request to Reply and on to
        // the buttons shows that both texts let Tab move the focus.
        QCOMPARE(reached, (QStringList{"Exchanges", "Request", "Reply", "copyExchange", "saveExchange",
                                       "closeExchanges"}));
    }
};

QTEST_MAIN(ExchangesWindowTest)
#include "ExchangesWindowTest.moc"
