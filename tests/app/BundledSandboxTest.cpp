// The window on the sandbox that --sandbox starts, found on PATH (none is beside the test program):
// Connect lists what it serves at once, the requests in the service's own namespace; SANDBOX_CAMPAIGNS
// and SANDBOX_LATENCY_MS reach it; once it is gone the next command says so as for any refused
// connection; and it ends with its BundledSandbox.

#include "BundledSandbox.h"
#include "SoapClient.h"
#include "WindowDriver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

#include <csignal>
#include <memory>

namespace {

// The campaign-sandbox processes among this process's children.
QList<pid_t> sandboxChildren()
{
    // The kernel keeps the list of children per thread, under the thread that started them, so the
    // lists of the threads of this process are put together.
    QList<pid_t> found;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(tasks.filePath(task + QStringLiteral("/children")));
        if (!children.open(QIODevice::ReadOnly)) {
            // A thread may end between the listing and the opening; its file is then gone and the
            // thread is passed over.
            continue;
        }
        for (const QByteArray& child : children.readAll().split(' ')) {
            // The link of a process that has died but is not yet reaped cannot be read, so its
            // name comes out empty and it no longer counts as running.
            const QString exe =
                QFileInfo(QStringLiteral("/proc/%1/exe").arg(QString::fromLatin1(child))).symLinkTarget();
            // The list has a space after its last number, so "12 34 " splits into "12", "34" and
            // an empty piece, which is dropped here.
            if (!child.trimmed().isEmpty()
                && QFileInfo(exe).fileName() == QLatin1String("campaign-sandbox")) {
                found << pid_t(child.toInt());
            }
        }
    }
    return found;
}

}  // namespace

class BundledSandboxTest : public QObject {
    Q_OBJECT

    std::unique_ptr<BundledSandbox> sandbox;
    // Declared after the sandbox, so that it is destroyed before the service it talks to.
    std::unique_ptr<WindowDriver> window;
    QStringList requests;  // the envelopes the window sent, as the component's records give them

    void open(const QProcessEnvironment& environment)
    {
        sandbox = std::make_unique<BundledSandbox>(Form1::accountAtStart(), environment);
        window = std::make_unique<WindowDriver>(sandbox->serviceBaseUri(), sandbox->caCertificates());
        QObject::connect(
            window->form.findChild<SoapClient*>(QStringLiteral("SOAP1")), &SoapClient::exchangeStarted,
            [this](const SoapExchange& exchange) { requests << QString::fromUtf8(exchange.request.kept); });
    }

    // Reads the status once, without a wait of its own: the callers rely on press() coming back
    // when the command is over.
    QString pressConnect()
    {
        window->press(control<QPushButton>(window->form, "cmdGetAll"));
        return window->form.statusText();
    }

private slots:
    void initTestCase()
    {
        const QString folder = QFileInfo(QStringLiteral(SANDBOX_PROGRAM)).absolutePath();
        // In front of the old PATH, so that the sandbox just built is found before an installed
        // one.
        qputenv("PATH", (folder + QLatin1Char(':') + qEnvironmentVariable("PATH")).toLocal8Bit());
    }

    // Runs after each row, a failed one too. The window goes before its sandbox, and the requests
    // are emptied because the next row expects to count exactly one. The children are looked at
    // without a retry, so the destructor of BundledSandbox has to have ended the process by the
    // time it returns.
    void cleanup()
    {
        window.reset();
        sandbox.reset();
        requests.clear();
        QVERIFY2(sandboxChildren().isEmpty(), "the sandbox outlived its BundledSandbox");
    }

    void connectListsWhatItServes_data()
    {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("campaigns");
        QTest::addColumn<int>("atLeastMs");
        QTest::newRow("samples") << QString() << QString() << 6 << 0;
        QTest::newRow("synthetic") << "SANDBOX_CAMPAIGNS"
                                   << "3" << 3 << 0;
        QTest::newRow("slow") << "SANDBOX_LATENCY_MS"
                              << "400" << 6 << 400;
    }
    void connectListsWhatItServes()
    {
        QFETCH(QString, variable);
        QFETCH(QString, value);
        QFETCH(int, campaigns);
        QFETCH(int, atLeastMs);
        QProcessEnvironment environment;
        if (!variable.isEmpty()) {
            environment.insert(variable, value);
        }
        open(environment);
        QCOMPARE(sandboxChildren().size(), 1);
        QElapsedTimer listing;
        listing.start();
        QCOMPARE(pressConnect(), QStringLiteral("Ok."));
        // A lower bound alone, so that a slow machine does not fail it; with 0 it holds anyway,
        // and the "slow" row is the one that tests the delay.
        QVERIFY(listing.elapsed() >= atLeastMs);
        QCOMPARE(window->listedRows().size(), campaigns);
        QCOMPARE(requests.size(), 1);
        QVERIFY2(requests[0].contains(QLatin1String("<m:getAllAdWordsCampaigns xmlns:m=\"")
                                      + QLatin1String(ServiceBaseUri::defaultUri) + QLatin1String("\">")),
                 qPrintable(requests[0]));
    }

    void aSandboxThatDiedIsARefusedConnection()
    {
        open(QProcessEnvironment());
        QCOMPARE(pressConnect(), QStringLiteral("Ok."));
        const QList<pid_t> running = sandboxChildren();
        QCOMPARE(running.size(), 1);
        QCOMPARE(::kill(running.first(), SIGKILL), 0);
        // SIGKILL is sent, not waited for: the process may still show for a moment, and a Connect
        // sent then could still be answered.
        QTRY_VERIFY(sandboxChildren().isEmpty());
        const QString status = pressConnect();
        QVERIFY2(isErrorText(status, QStringLiteral("was refused")), qPrintable(status));
        QVERIFY(window->isIdle());
    }
};

QTEST_MAIN(BundledSandboxTest)
#include "BundledSandboxTest.moc"
