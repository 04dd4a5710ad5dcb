// The program's command line: help and version, and options that are refused before any window opens, all
// without a display; Qt's own options reach QApplication; without a display for the platform Qt would take,
// one clear line and exit code 1 instead of Qt's abort.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

namespace {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

using Environment = QList<std::pair<QString, QString>>;

// The program as started where no display is reachable, with `settings` added to its environment: only a
// run that opens the window needs one.
void startWithoutDisplay(QProcess& demo, const QStringList& arguments, const Environment& settings = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"}) {
        environment.remove(QString::fromLatin1(name));
    }
    for (const auto& [name, value] : settings) {
        environment.insert(name, value);
    }
    demo.setProcessEnvironment(environment);
    demo.start(QStringLiteral(ADWORDS_DEMO_PROGRAM), arguments);
}

// Every message is "adwords-demo: what is wrong": a lower-case start and no full stop.
bool inMessageStyle(const QString& line)
{
    static const QRegularExpression style(QStringLiteral("^adwords-demo: [a-z][^\\n]*[^.]$"));
    return style.match(line).hasMatch();
}

Run runDemo(const QStringList& arguments, const Environment& settings = {})
{
    QProcess demo;
    startWithoutDisplay(demo, arguments, settings);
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

    enum Outcome { Refused, Opens, LeftToQt };

    // A runtime folder with a Wayland compositor's default socket in it (a plain file does here).
    QTemporaryDir waylandRuntime;

private slots:
    void initTestCase()
    {
        QVERIFY(waylandRuntime.isValid());
        QFile socket(QDir(waylandRuntime.path()).filePath(QStringLiteral("wayland-0")));
        QVERIFY(socket.open(QIODevice::WriteOnly));
    }

    void badOptionsAreRefusedWithoutAWindow_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("value");  // named in the message, in single quotes
        QTest::newRow("unknownOption") << QStringList{"--colour"} << "colour";
        QTest::newRow("twoUnknownOptions") << QStringList{"--colour", "-x"} << "x";
        QTest::newRow("missingValue") << QStringList{"--service-base-uri"} << "--service-base-uri";
        QTest::newRow("plainHttp") << QStringList{"--service-base-uri",
                                                  "http://127.0.0.1:8080/api/adwords/v4"}
                                   << "http://127.0.0.1:8080/api/adwords/v4";
        QTest::newRow("noHost") << QStringList{"--service-base-uri", "https:///api/adwords/v4"}
                                << "https:///api/adwords/v4";
        QTest::newRow("relativeNamespace")
            << QStringList{"--service-namespace", "api/adwords/v4"} << "api/adwords/v4";
        QTest::newRow("caFileMissing")
            << QStringList{"--ca-file", "/nonexistent/ca.pem"} << "/nonexistent/ca.pem";
        QTest::newRow("strayArgument") << QStringList{"campaigns"} << "campaigns";
        QTest::newRow("qtOptionWithoutItsValue") << QStringList{"-style"} << "-style";
    }
    void badOptionsAreRefusedWithoutAWindow()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, value);
        const Run run = runDemo(arguments);
        QCOMPARE(run.exitCode, 2);
        const QStringList lines = run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QVERIFY2(inMessageStyle(lines[0]), qPrintable(lines[0]));
        QVERIFY2(lines[0].contains(QLatin1Char('\'') + value + QLatin1Char('\'')), qPrintable(lines[0]));
        QCOMPARE(lines[1], QStringLiteral("Try 'adwords-demo --help'."));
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
        QVERIFY2(inMessageStyle(run.err.section(QLatin1Char('\n'), 0, 0)), qPrintable(run.err));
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
                               "--show-exchanges",
                               "--version",
                               "--help-all"};
        const QStringList qtOptions{"--platform <platformName[:options]>", "--style <style>", "--reverse"};
        QTest::newRow("help") << "--help" << help << qtOptions;
        QTest::newRow("shortHelp") << "-h" << help << qtOptions;
        QTest::newRow("helpAll") << "--help-all" << help + qtOptions << QStringList{};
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

    // Where the platform that Qt would take has no display, one line says so, and that --help needs none.
    // A platform that needs none opens the window; a display that is named is left for Qt to reach.
    void windowWithoutADisplayIsRefusedWithOneLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Environment>("environment");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("missing");  // named in the line

        const QString offscreen = QStringLiteral("offscreen");
        auto setTo = [](const char* name, const QString& value) {
            return std::pair<QString, QString>(QString::fromLatin1(name), value);
        };
        QTest::newRow("noDisplay") << QStringList{} << Environment{} << int(Refused)
                                   << "neither DISPLAY nor WAYLAND_DISPLAY is set";
        QTest::newRow("x11AskedFor") << QStringList{} << Environment{setTo("QT_QPA_PLATFORM", "xcb")}
                                     << int(Refused) << "'xcb' needs DISPLAY";
        QTest::newRow("waylandAskedFor") << QStringList{"-platform", "wayland"} << Environment{}
                                         << int(Refused) << "'wayland' needs WAYLAND_DISPLAY";
        QTest::newRow("eitherNeitherThere") << QStringList{"--platform", "wayland;xcb"} << Environment{}
                                            << int(Refused) << "WAYLAND_DISPLAY or DISPLAY";
        QTest::newRow("theArgumentOverTheEnvironment")
            << QStringList{"-platform", "xcb"} << Environment{setTo("QT_QPA_PLATFORM", offscreen)}
            << int(Refused) << "'xcb'";
        QTest::newRow("theLastArgumentCounts") << QStringList{"-platform", "xcb", "-platform", offscreen}
                                               << Environment{} << int(Opens) << QString();
        QTest::newRow("offscreenInTheEnvironment")
            << QStringList{} << Environment{setTo("QT_QPA_PLATFORM", offscreen)} << int(Opens) << QString();
        QTest::newRow("offscreenAfterX11InAList")
            << QStringList{} << Environment{setTo("QT_QPA_PLATFORM", "xcb;offscreen")} << int(Opens)
            << QString();
        QTest::newRow("x11DisplayNamedByArgument")
            << QStringList{"-display", ":7777"} << Environment{} << int(LeftToQt) << QString();
        QTest::newRow("x11DisplayThatDoesNotAnswer")
            << QStringList{} << Environment{setTo("DISPLAY", ":7777")} << int(LeftToQt) << QString();
        QTest::newRow("waylandDisplayNamed")
            << QStringList{} << Environment{setTo("WAYLAND_DISPLAY", "wayland-7777")} << int(LeftToQt)
            << QString();
        QTest::newRow("waylandsDefaultSocket")
            << QStringList{"-platform", "wayland"}
            << Environment{setTo("XDG_RUNTIME_DIR", waylandRuntime.path())} << int(LeftToQt) << QString();
    }
    void windowWithoutADisplayIsRefusedWithOneLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Environment, environment);
        QFETCH(int, outcome);
        QFETCH(QString, missing);
        QProcess demo;
        startWithoutDisplay(demo, arguments, environment);
        QVERIFY(demo.waitForStarted());
        const bool ended = demo.waitForFinished(outcome == Opens ? 2000 : 20000);
        const QString err = QString::fromLocal8Bit(demo.readAllStandardError());
        const int exitCode = demo.exitStatus() == QProcess::NormalExit ? demo.exitCode() : -1;
        demo.kill();
        demo.waitForFinished();

        if (outcome == Opens) {
            QVERIFY2(!ended, qPrintable(QStringLiteral("ended with %1: %2").arg(exitCode).arg(err)));
            return;
        }
        QVERIFY(ended);
        const QString refusal = QStringLiteral("adwords-demo: no display to open the window on");
        if (outcome == LeftToQt) {
            QVERIFY2(!err.contains(refusal), qPrintable(err));
            return;
        }
        QCOMPARE(exitCode, 1);
        QVERIFY2(err.endsWith(QLatin1Char('\n')) && err.count(QLatin1Char('\n')) == 1, qPrintable(err));
        const QString line = err.chopped(1);
        QVERIFY2(inMessageStyle(line) && line.startsWith(refusal), qPrintable(line));
        QVERIFY2(line.contains(missing), qPrintable(line));
        QVERIFY2(line.contains(QStringLiteral("--help")), qPrintable(line));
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
