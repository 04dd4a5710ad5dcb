// The program's command line: help and version, and options that are refused before any window opens, all
// without a display; Qt's own options reach QApplication.

#include <QProcess>
#include <QTemporaryFile>
#include <QTest>

namespace {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// The program as started where no display is reachable: only a run that opens the window needs one.
void startWithoutDisplay(QProcess& demo, const QStringList& arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(QString::fromLatin1(name));
    }
    demo.setProcessEnvironment(environment);
    demo.start(QStringLiteral(ADWORDS_DEMO_PROGRAM), arguments);
}

Run runDemo(const QStringList& arguments)
{
    QProcess demo;
    startWithoutDisplay(demo, arguments);
    // A window would wait for its user: a run that does not end here opened one.
    if (!demo.waitForFinished(20000)) {
        demo.kill();
        demo.waitForFinished();
        return {};
    }
    return {demo.exitStatus() == QProcess::NormalExit ? demo.exitCode() : -1,
            QString::fromLocal8Bit(demo.readAllStandardOutput()),
            QString::fromLocal8Bit(demo.readAllStandardError())};
}

}  // namespace

class DemoCommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void badOptionsAreRefusedWithoutAWindow_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown option") << QStringList{"--colour"} << "colour";
        QTest::newRow("missing value") << QStringList{"--service-base-uri"} << "service-base-uri";
        QTest::newRow("plain http") << QStringList{"--service-base-uri",
                                                   "http://127.0.0.1:8080/api/adwords/v4"}
                                    << "https";
        QTest::newRow("no host") << QStringList{"--service-base-uri", "https:///api/adwords/v4"} << "host";
        QTest::newRow("relative namespace")
            << QStringList{"--service-namespace", "api/adwords/v4"} << "absolute URI";
        QTest::newRow("CA file missing")
            << QStringList{"--ca-file", "/nonexistent/ca.pem"} << "/nonexistent/ca.pem";
        QTest::newRow("stray argument") << QStringList{"campaigns"} << "campaigns";
        QTest::newRow("Qt option without its value") << QStringList{"-style"} << "style";
    }
    void badOptionsAreRefusedWithoutAWindow()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const Run run = runDemo(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(message, Qt::CaseInsensitive), qPrintable(run.err));
        QVERIFY2(run.err.contains(QStringLiteral("--help")), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
    }

    void caFileWithoutACertificateIsRefused()
    {
        QTemporaryFile notPem;
        QVERIFY(notPem.open());
        notPem.write("not a certificate\n");
        notPem.close();
        const Run run = runDemo({"--ca-file", notPem.fileName()});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(!run.err.isEmpty(), "no message");
    }

    void helpAndVersionAnswerAndEnd_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("absent");
        const QStringList help{"Usage: adwords-demo [options]",
                               "--service-base-uri <URI>",
                               "--service-namespace <URI>",
                               "--ca-file <FILE>",
                               "--trace",
                               "--version",
                               "--help-all"};
        const QStringList qtOptions{"--platform <platformName[:options]>", "--style <style>", "--reverse"};
        QTest::newRow("help") << "--help" << help << qtOptions;
        QTest::newRow("-h") << "-h" << help << qtOptions;
        QTest::newRow("help-all") << "--help-all" << help + qtOptions << QStringList{};
        QTest::newRow("version") << "--version" << QStringList{"adwords-demo " ADWORDS_DEMO_VERSION}
                                 << QStringList{"Usage"};
    }
    void helpAndVersionAnswerAndEnd()
    {
        QFETCH(QString, option);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, absent);
        const Run run = runDemo({option});
        QCOMPARE(run.exitCode, 0);
        for (const QString& part : expected) {
            QVERIFY2(run.out.contains(part), qPrintable(run.out));
        }
        for (const QString& part : absent) {
            QVERIFY2(!run.out.contains(part), qPrintable(run.out));
        }
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    }

    // Without a display the window opens only if -platform reaches QApplication; the other Qt options
    // must not be refused on their way there.
    void qtOptionsPassOnToTheWindow()
    {
        QProcess demo;
        startWithoutDisplay(
            demo, {"-platform", "offscreen", "-style", "fusion", "-qwindowtitle", "Demo", "--reverse"});
        QVERIFY(demo.waitForStarted());
        const bool ended = demo.waitForFinished(2000);
        const QString err = QString::fromLocal8Bit(demo.readAllStandardError());
        demo.kill();
        demo.waitForFinished();
        QVERIFY2(!ended, qPrintable(QStringLiteral("ended with %1: %2").arg(demo.exitCode()).arg(err)));
    }
};

QTEST_APPLESS_MAIN(DemoCommandLineTest)
#include "DemoCommandLineTest.moc"
