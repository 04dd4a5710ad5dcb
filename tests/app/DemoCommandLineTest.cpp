// The program's command line: help and version, and options that are refused before any window opens, all
// without a display; Qt's own options reach QApplication; without a display for the platform Qt would take,
// or with an X display that cannot be opened, one clear line and exit code 1 instead of Qt's abort; and
// --sandbox where its sandbox cannot serve.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

namespace {

struct Run {
    // No real exit code is negative, so -1 stands for a run that crashed or did not end in time
    // and equals none of the codes expected below.
    int exitCode = -1;
    QString out;
    QString err;
};

using Environment = QList<std::pair<QString, QString>>;

// The program as started where no display is reachable, with `settings` added to its environment: only a
// run that opens the window needs one.
void startWithoutDisplay(QProcess& demo, const QStringList& arguments, const Environment& settings = {},
                         const QString& program = QStringLiteral(ADWORDS_DEMO_PROGRAM))
{
    // The rest of the caller's environment stays, so that the program finds its libraries and home
    // folder as usual. XDG_RUNTIME_DIR goes as well as the display variables, because a Wayland
    // socket of the default name could be found through it.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"}) {
        environment.remove(QString::fromLatin1(name));
    }
    // Added after the removal, so that a row can put back one of the variables just taken out,
    // such as DISPLAY.
    for (const auto& [name, value] : settings) {
        environment.insert(name, value);
    }
    demo.setProcessEnvironment(environment);
    demo.start(program, arguments);
}

// Every message is "adwords-demo: what is wrong": a lower-case start and no full stop.
bool inMessageStyle(const QString& line)
{
    // To be given one line without its line feed: the last class refuses only a full stop and
    // would take a line feed as the last character, so that "wrong.\n" would pass.
    static const QRegularExpression style(QStringLiteral("^adwords-demo: [a-z][^\\n]*[^.]$"));
    return style.match(line).hasMatch();
}

// Runs the program to its end and gives its exit code and both outputs. A run still going after 20
// s is killed and comes back as an empty Run, whose -1 fails the caller's comparison.
Run runDemo(const QStringList& arguments, const Environment& settings = {},
            const QString& program = QStringLiteral(ADWORDS_DEMO_PROGRAM))
{
    QProcess demo;
    startWithoutDisplay(demo, arguments, settings, program);
    // A window would wait for its user: a run that does not end here opened one.
    if (!demo.waitForFinished(20000)) {
        demo.kill();
        demo.waitForFinished();
        return {};
    }
    // After a crash exitCode() means nothing, so -1 takes its place.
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
        // A Wayland client that has no WAYLAND_DISPLAY looks for "wayland-0" in XDG_RUNTIME_DIR.
        // The file stays after `socket` is closed, until the folder is deleted with the test
        // object, so the row "waylandsDefaultSocket" finds it.
        QFile socket(QDir(waylandRuntime.path()).filePath(QStringLiteral("wayland-0")));
        QVERIFY(socket.open(QIODevice::WriteOnly));
    }

    void badOptionsAreRefusedWithoutAWindow_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("value");  // named in the message, in single quotes
        QTest::newRow("unknownOption") << QStringList{"--colour"} << "colour";
        // Both options are unknown; the row asks that the second is named too, whatever is said of
        // the first.
        QTest::newRow("twoUnknownOptions") << QStringList{"--colour", "-x"} << "x";
        // An option without its value is named with its dashes, whereas an unknown one is looked
        // for without them.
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
        // 2 stands for a command line that is wrong in itself; a display or a sandbox that cannot
        // be had gives 1.
        QCOMPARE(run.exitCode, 2);
        const QStringList lines = run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QVERIFY2(inMessageStyle(lines[0]), qPrintable(lines[0]));
        // The quotes are part of what is looked for: a bare "x" would be found inside many other
        // words.
        QVERIFY2(lines[0].contains(QLatin1Char('\'') + value + QLatin1Char('\'')), qPrintable(lines[0]));
        QCOMPARE(lines[1], QStringLiteral("Try 'adwords-demo --help'."));
        QVERIFY(run.out.isEmpty());
    }

    // The file exists and can be read, unlike in the row "caFileMissing", but holds no
    // certificate. It is closed before the run so that its text has reached the disk, and it is
    // deleted when `notPem` goes out of scope, after the run.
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
        // Options of Qt itself: the plain help must leave them out, and --help-all must give them
        // after the program's own.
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
        // An answer that was asked for goes to standard output alone; a Qt warning about the
        // missing display would show up here.
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    }

    // Where the platform that Qt would take has no display, one line says so, and that --help needs none.
    // A platform that needs none opens the window; an X display that is named is tried, a Wayland one is
    // left for Qt to reach.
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
        // With a list, the platforms are named in the order of the list, here Wayland before X.
        QTest::newRow("eitherNeitherThere") << QStringList{"--platform", "wayland;xcb"} << Environment{}
                                            << int(Refused) << "WAYLAND_DISPLAY or DISPLAY";
        // The environment alone would open the window offscreen, so the refusal shows that the
        // argument was followed.
        QTest::newRow("theArgumentOverTheEnvironment")
            << QStringList{"-platform", "xcb"} << Environment{setTo("QT_QPA_PLATFORM", offscreen)}
            << int(Refused) << "'xcb'";
        // The other way round: the first argument alone would be refused for want of DISPLAY, and
        // the second opens the window.
        QTest::newRow("theLastArgumentCounts") << QStringList{"-platform", "xcb", "-platform", offscreen}
                                               << Environment{} << int(Opens) << QString();
        QTest::newRow("offscreenInTheEnvironment")
            << QStringList{} << Environment{setTo("QT_QPA_PLATFORM", offscreen)} << int(Opens) << QString();
        // DISPLAY is not set, so the first entry cannot serve and the second is taken; one usable
        // platform in the list is enough.
        QTest::newRow("offscreenAfterX11InAList")
            << QStringList{} << Environment{setTo("QT_QPA_PLATFORM", "xcb;offscreen")} << int(Opens)
            << QString();
        // The rows with :7777 and :7778 need that no X server runs under these numbers on the
        // machine.
        QTest::newRow("x11DisplayNamedByArgument") << QStringList{"-display", ":7777"} << Environment{}
                                                   << int(Refused) << "no X server answers at ':7777'";
        QTest::newRow("x11DisplayThatDoesNotAnswer")
            << QStringList{} << Environment{setTo("DISPLAY", ":7777")} << int(Refused)
            << "no X server answers at ':7777'";
        // Neither display answers, so the number in the message tells which one was tried: the one
        // of the argument.
        QTest::newRow("theArgumentsDisplayOverDisplay")
            << QStringList{"-display", ":7778"} << Environment{setTo("DISPLAY", ":7777")} << int(Refused)
            << "no X server answers at ':7778'";
        // Wayland comes first but has neither a WAYLAND_DISPLAY nor a runtime folder here, so the
        // choice falls to X, whose display is then tried and named.
        QTest::newRow("x11AfterWaylandInAList")
            << QStringList{"-platform", "wayland;xcb"} << Environment{setTo("DISPLAY", ":7777")}
            << int(Refused) << "no X server answers at ':7777'";
        QTest::newRow("notADisplayName") << QStringList{} << Environment{setTo("DISPLAY", "::x:")}
                                         << int(Refused) << "'::x:' is not the name of an X display";
        // Nothing listens on this socket, so the run still fails, but in Qt: the program's own
        // refusal must not appear.
        QTest::newRow("waylandDisplayNamed")
            << QStringList{} << Environment{setTo("WAYLAND_DISPLAY", "wayland-7777")} << int(LeftToQt)
            << QString();
        QTest::newRow("waylandsDefaultSocket")
            << QStringList{"-platform", "wayland"}
            << Environment{setTo("XDG_RUNTIME_DIR", waylandRuntime.path())} << int(LeftToQt) << QString();
    }
    // Starts the program and judges it by how it stands after the wait. A window does not close by
    // itself, so for Opens still running after 2 s is the pass; the other outcomes have to end
    // within 20 s.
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
        // Taken before the kill below, which would turn the exit status into a crash. While the
        // process still runs the code has no meaning, and it is used below only where the run has
        // ended.
        const int exitCode = demo.exitStatus() == QProcess::NormalExit ? demo.exitCode() : -1;
        demo.kill();
        demo.waitForFinished();

        if (outcome == Opens) {
            QVERIFY2(!ended, qPrintable(QStringLiteral("ended with %1: %2").arg(exitCode).arg(err)));
            return;
        }
        QVERIFY(ended);
        const QString refusal = QStringLiteral("adwords-demo: no display to open the window on");
        // How Qt ends is left open, as it may abort: that the run ended and that the refusal is
        // not the program's own is what counts.
        if (outcome == LeftToQt) {
            QVERIFY2(!err.contains(refusal), qPrintable(err));
            return;
        }
        QCOMPARE(exitCode, 1);
        // One line feed, and that at the very end, means exactly one line. It is cut off for the
        // style check, which wants the line without it.
        QVERIFY2(err.endsWith(QLatin1Char('\n')) && err.count(QLatin1Char('\n')) == 1, qPrintable(err));
        const QString line = err.chopped(1);
        QVERIFY2(inMessageStyle(line) && line.startsWith(refusal), qPrintable(line));
        QVERIFY2(line.contains(missing), qPrintable(line));
        QVERIFY2(line.contains(QStringLiteral("--help")), qPrintable(line));
    }

    // An X server of the test's own that lets in only the holders of its cookie: without it the window is
    // refused in one line that names the display and the server's reason; with it the window opens.
    void x11ServerThatRefusesIsNamed()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        const QString xauth = QStandardPaths::findExecutable(QStringLiteral("xauth"));
        if (xvfb.isEmpty() || xauth.isEmpty()) {
            QSKIP("Xvfb and xauth are not installed (scripts/install-deps installs them)");
        }
        // A display number that no server holds: Xvfb refuses one whose lock file exists.
        int number = 1700 + QRandomGenerator::global()->bounded(200);
        // The start is one of 1700 to 1899, by chance, so that test runs side by side seldom meet.
        // With 1742 drawn and /tmp/.X1742-lock there, 1743 is tried next.
        while (QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(number))) {
            ++number;
        }
        const QString display = QStringLiteral(":%1").arg(number);
        QTemporaryDir folder;
        const QString cookieFile = folder.filePath(QStringLiteral("xauthority"));
        // 64 random bits give at most 16 hex digits; filled up with zeros and written twice they
        // make 32 digits, the 128 bits of a MIT-MAGIC-COOKIE-1. A value of 0xab becomes
        // "00000000000000ab" two times over; without the zeros the key would be shorter.
        const QString cookie = QString::number(QRandomGenerator::global()->generate64(), 16)
                                   .rightJustified(16, QLatin1Char('0'))
                                   .repeated(2);
        // The "." is xauth's short form for MIT-MAGIC-COOKIE-1. One file serves both sides: the
        // server gets it by -auth as the keys it accepts, and the client that is to be let in gets
        // it by XAUTHORITY.
        QCOMPARE(QProcess::execute(xauth, {"-q", "-f", cookieFile, "add", display, ".", cookie}), 0);

        QProcess server;
        // Errors of the server go straight to the test's own error output, which leaves its
        // standard output to the display number that -displayfd 1 writes there.
        server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server.start(xvfb, {display, "-auth", cookieFile, "-nolisten", "tcp", "-displayfd", "1"});
        // It writes its display number once it accepts clients.
        QVERIFY(server.waitForReadyRead(20000));
        // Makes sure that the server took the number asked for, since the runs below connect to
        // `display`.
        QCOMPARE(server.readAll().trimmed(), QByteArray::number(number));

        // One run against this server with the given cookie file: gives whether it ended within
        // `waitMs`, and its exit code and errors. `out` stays empty, as nothing here looks at it.
        // The kill does nothing to a run that has already ended.
        const auto runOn = [&](const QString& authority, int waitMs) {
            QProcess demo;
            startWithoutDisplay(
                demo, {}, {{QStringLiteral("DISPLAY"), display}, {QStringLiteral("XAUTHORITY"), authority}});
            const bool ended = demo.waitForFinished(waitMs);
            const Run run{ended && demo.exitStatus() == QProcess::NormalExit ? demo.exitCode() : -1,
                          QString(), QString::fromLocal8Bit(demo.readAllStandardError())};
            demo.kill();
            demo.waitForFinished();
            return std::pair{ended, run};
        };
        // No file of this name is made in the folder, so the client has no cookie to show.
        // XAUTHORITY is set all the same, because without it the client would turn to the user's
        // own ~/.Xauthority.
        const auto [refusedEnded, refused] = runOn(folder.filePath(QStringLiteral("none")), 20000);
        QVERIFY(refusedEnded);
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.err.count(QLatin1Char('\n')) == 1, qPrintable(refused.err));
        QVERIFY2(inMessageStyle(refused.err.chopped(1)), qPrintable(refused.err));
        QVERIFY2(
            refused.err.startsWith(QStringLiteral("adwords-demo: no display to open the window on: the X "
                                                  "server of '%1' refused the connection: ")
                                       .arg(display)),
            qPrintable(refused.err));
        // With the cookie the same display has to open the window, which shows that the refusal
        // above came from the missing cookie and not from the server. A run still going after 2 s
        // has its window.
        const auto [admittedEnded, admitted] = runOn(cookieFile, 2000);
        QVERIFY2(!admittedEnded, qPrintable(admitted.err));

        // SIGTERM rather than a kill, so that the server can remove its lock file and socket.
        // Where a check above fails the function returns early, and the destructor of `server`
        // ends it instead.
        server.terminate();
        server.waitForFinished();
    }

    // --sandbox where its sandbox cannot serve: one line that says why, exit 1. A fake sandbox is a script
    // beside a copy of the program, which then finds it there; "built" runs the built programs.
    void sandboxThatCannotServeIsTold_data()
    {
        QTest::addColumn<QString>("fakeSandbox");  // the script; empty: none anywhere
        QTest::addColumn<Environment>("environment");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("expected");  // the whole of stderr; FOLDER: the sandbox's folder
        // The offscreen platform keeps the missing display from being the reason of the refusal.
        const QStringList sandbox{"--sandbox", "-platform", "offscreen"};
        const Environment none;
        QTest::newRow("noSandboxProgram")
            << QString() << none << sandbox << 1
            << "adwords-demo: no sandbox program: 'campaign-sandbox' is neither in 'FOLDER' nor on PATH\n";
        // The sandbox is the real one and gets a latency that is no number; the line it writes
        // itself has to come through behind "did not start:".
        QTest::newRow("itRefusesItsOptions")
            << "built" << Environment{{QStringLiteral("SANDBOX_LATENCY_MS"), QStringLiteral("soon")}}
            << sandbox << 1
            << "adwords-demo: the sandbox 'FOLDER/campaign-sandbox' did not start: campaign-sandbox: "
               "--latency "
               "takes a whole number from 0 to 60000, not 'soon'\n";
        QTest::newRow("itEndsAtOnce")
            << "#!/bin/sh\nexit 3\n"
            << none << sandbox << 1
            << "adwords-demo: the sandbox 'FOLDER/campaign-sandbox' did not start: it "
               "ended with exit status 3\n";
        // A script that lives on without a word. With exec the sleep takes the place of the shell,
        // so that ending the child leaves no sleep behind, and its full path is given because PATH
        // leads nowhere in these runs. The 10 s of the message fit within the 20 s that runDemo()
        // waits.
        QTest::newRow("itGivesNoBaseUri") << "#!/bin/sh\nexec /bin/sleep 60\n"
                                          << none << sandbox << 1
                                          << "adwords-demo: the sandbox 'FOLDER/campaign-sandbox' did not "
                                             "start: it gave no base URI within "
                                             "10 s\n";
        // Two options that exclude each other are a wrong command line, hence 2 and the hint at
        // --help; the sandbox, though it could serve, is not the matter.
        QTest::newRow("withABaseUri")
            << "built" << none << sandbox + QStringList{"--service-base-uri", "https://127.0.0.1:1/api"} << 2
            << "adwords-demo: --sandbox picks the service itself: it does not go with --service-base-uri\n"
               "Try 'adwords-demo --help'.\n";
        QTest::newRow("withACaFile") << "built" << none << sandbox + QStringList{"--ca-file", "ca.pem"} << 2
                                     << "adwords-demo: --sandbox picks the service itself: it does not go "
                                        "with --ca-file\nTry 'adwords-demo --help'.\n";
    }
    // Sets up the folder that the row describes, runs the program there and compares the whole of
    // its error output, so that a stray warning fails the test too.
    void sandboxThatCannotServeIsTold()
    {
        QFETCH(QString, fakeSandbox);
        QFETCH(Environment, environment);
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, expected);
        QTemporaryDir folder;
        QString program = QStringLiteral(ADWORDS_DEMO_PROGRAM);
        // Beside the built program lies the real sandbox, so the other rows run a copy in a folder
        // of their own. QFile::copy() carries over the permissions, so the copy can be run. An
        // empty script leaves the copy alone in its folder, for the row "noSandboxProgram".
        if (fakeSandbox != QLatin1String("built")) {
            program = folder.filePath(QStringLiteral("adwords-demo"));
            QVERIFY(QFile::copy(QStringLiteral(ADWORDS_DEMO_PROGRAM), program));
            if (!fakeSandbox.isEmpty()) {
                QFile script(folder.filePath(QStringLiteral("campaign-sandbox")));
                QVERIFY(script.open(QIODevice::WriteOnly));
                script.write(fakeSandbox.toUtf8());
                // Closed before the run: its text has to be on disk, and Linux refuses to execute
                // a file that is still open for writing.
                script.close();
                // A newly created file has no execute permission, and without it the script would
                // not count as a program.
                QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            }
        }
        QTemporaryDir runtime;  // Qt's offscreen platform warns without one
        // PATH names a folder that does not exist, so that a sandbox installed on the machine
        // cannot step in for the missing one. Both settings go in after startWithoutDisplay() has
        // taken XDG_RUNTIME_DIR out.
        environment << std::pair{QStringLiteral("XDG_RUNTIME_DIR"), runtime.path()}
                    << std::pair{QStringLiteral("PATH"), folder.filePath(QStringLiteral("empty"))};
        const Run run = runDemo(arguments, environment, program);
        // FOLDER becomes the folder of the program that ran, the temporary one or that of the
        // build. The text is compared before the exit code, so that a failure shows the message
        // first.
        QCOMPARE(run.err,
                 QString(expected).replace(QStringLiteral("FOLDER"), QFileInfo(program).absolutePath()));
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY(run.out.isEmpty());
    }

    // Without a display the window opens only if -platform reaches QApplication; the other Qt options
    // must not be refused on their way there.
    void qtOptionsPassOnToTheWindow()
    {
        QProcess demo;
        // "fusion" and "Demo" are values of the options before them: if the program did not know
        // that these options take one, it would refuse the values as stray arguments. The double
        // dash of --reverse tests the other spelling.
        startWithoutDisplay(
            demo, {"-platform", "offscreen", "-style", "fusion", "-qwindowtitle", "Demo", "--reverse"});
        QVERIFY(demo.waitForStarted());
        const bool ended = demo.waitForFinished(2000);
        const QString err = QString::fromLocal8Bit(demo.readAllStandardError());
        demo.kill();
        demo.waitForFinished();
        // An option that is refused ends the program at once, so still running after 2 s means
        // that the window is open.
        QVERIFY2(!ended, qPrintable(QStringLiteral("ended with %1: %2").arg(demo.exitCode()).arg(err)));
    }
};

// Makes no application object: the test itself needs no display, and the waiting functions of
// QProcess work without an event loop.
QTEST_APPLESS_MAIN(DemoCommandLineTest)
#include "DemoCommandLineTest.moc"
