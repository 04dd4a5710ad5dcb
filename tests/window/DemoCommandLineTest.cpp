// The program's command line: help and version, and options that are refused before any window opens.

#include <QProcess>
#include <QTemporaryFile>
#include <QTest>

namespace {

// The exit code stays -1 for a run that crashed or had to be killed, which matches neither of the
// codes expected below, 0 and 2.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the program to its end and keeps its two output streams apart, so that a test can tell an
// answer from a complaint.
Run runDemo(const QStringList& arguments)
{
    QProcess demo;
    demo.start(QStringLiteral(ADWORDS_DEMO_PROGRAM), arguments);
    // A window would wait for its user: a run that does not end here opened one.
    if (!demo.waitForFinished(20000)) {
        // The second wait lets the killed child finish before its QProcess is destroyed; the empty
        // result then fails the caller's exit code check.
        demo.kill();
        demo.waitForFinished();
        return {};
    }
    // An exit code has a meaning only after a normal exit, so a crash is mapped to -1.
    return {demo.exitStatus() == QProcess::NormalExit ? demo.exitCode() : -1,
            QString::fromLocal8Bit(demo.readAllStandardOutput()),
            QString::fromLocal8Bit(demo.readAllStandardError())};
}

}  // namespace

// Each case starts the built program anew and judges it by exit code and output alone.
class DemoCommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void badOptionsAreRefusedWithoutAWindow_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // The second column is a word that the error text must contain, whatever its letter case,
        // so the wording around it may change.
        QTest::newRow("unknown option") << QStringList{"--colour"} << "colour";
        QTest::newRow("missing value") << QStringList{"--service-base-uri"} << "service-base-uri";
        QTest::newRow("plain http") << QStringList{"--service-base-uri",
                                                   "http://127.0.0.1:8080/api/adwords/v4"}
                                    << "https";
        QTest::newRow("no host") << QStringList{"--service-base-uri", "https:///api/adwords/v4"} << "host";
        QTest::newRow("CA file missing")
            << QStringList{"--ca-file", "/nonexistent/ca.pem"} << "/nonexistent/ca.pem";
        QTest::newRow("stray argument") << QStringList{"campaigns"} << "campaigns";
    }
    void badOptionsAreRefusedWithoutAWindow()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const Run run = runDemo(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(message, Qt::CaseInsensitive), qPrintable(run.err));
        QVERIFY2(run.err.contains(QStringLiteral("--help")), qPrintable(run.err));
        // A refusal goes to the error stream; a script that reads standard output gets nothing.
        QVERIFY(run.out.isEmpty());
    }

    void caFileWithoutACertificateIsRefused()
    {
        QTemporaryFile notPem;
        QVERIFY(notPem.open());
        notPem.write("not a certificate\n");
        // Closing flushes the text so that the child can read it. The file itself stays until
        // notPem goes out of scope, after the run.
        notPem.close();
        const Run run = runDemo({"--ca-file", notPem.fileName()});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(!run.err.isEmpty(), "no message");
    }

    void helpAndVersionAnswerAndEnd_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("help") << "--help"
                              << QStringList{"--service-base-uri <URI>", "--ca-file <FILE>", "--trace",
                                             "--version"};
        // The version macro must expand to a string literal, as it is joined to the program name
        // at compile time.
        QTest::newRow("version") << "--version" << QStringList{"adwords-demo " ADWORDS_DEMO_VERSION};
    }
    void helpAndVersionAnswerAndEnd()
    {
        QFETCH(QString, option);
        QFETCH(QStringList, expected);
        const Run run = runDemo({option});
        QCOMPARE(run.exitCode, 0);
        for (const QString& part : expected) {
            QVERIFY2(run.out.contains(part), qPrintable(run.out));
        }
    }
};

// No application object is needed: QProcess's waiting calls work without an event loop.
QTEST_APPLESS_MAIN(DemoCommandLineTest)
#include "DemoCommandLineTest.moc"
