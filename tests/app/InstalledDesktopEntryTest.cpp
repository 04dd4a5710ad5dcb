// The installed tree's desktop entry, as a desktop starts it: the program its Exec= names, found on PATH
// in the tree's bin/, opens the window (offscreen) on a sandbox of its own, the tree's campaign-sandbox,
// listening on loopback; and that sandbox ends when the window's process is ended, even by SIGKILL.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <optional>

namespace {

QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The children of `pid` whose program is `program`.
QList<qint64> childrenRunning(qint64 pid, const QString& program)
{
    QList<qint64> found;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        for (const QString& child : readText(tasks + QLatin1Char('/') + task + QStringLiteral("/children"))
                                        .split(QLatin1Char(' '))) {
            if (!child.isEmpty()
                && QFileInfo(QStringLiteral("/proc/%1/exe").arg(child)).symLinkTarget() == program) {
                found << child.toLongLong();
            }
        }
    }
    return found;
}

// Running, as opposed to gone or a zombie that its new parent has yet to reap.
bool isRunning(qint64 pid)
{
    const QString stat = readText(QStringLiteral("/proc/%1/stat").arg(pid));
    return !stat.isEmpty() && stat.section(QLatin1Char(')'), -1).trimmed().front() != QLatin1Char('Z');
}

// Whether `pid` holds a TCP socket that listens on 127.0.0.1.
bool listensOnLoopback(qint64 pid)
{
    QSet<QString> sockets;
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QString& fd : QDir(fds).entryList(QDir::System | QDir::NoDotAndDotDot)) {
        const QString target = QFileInfo(fds + QLatin1Char('/') + fd).symLinkTarget();
        static const QRegularExpression socket(QStringLiteral("socket:\\[(\\d+)\\]$"));
        if (const QRegularExpressionMatch match = socket.match(target); match.hasMatch()) {
            sockets << match.captured(1);
        }
    }
    // /proc/net/tcp: local address (hex, 0100007F is 127.0.0.1), state (0A: listening), ..., inode.
    for (const QString& line : readText(QStringLiteral("/proc/net/tcp")).split(QLatin1Char('\n'))) {
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() > 9 && fields[1].startsWith(QLatin1String("0100007F:"))
            && fields[3] == QLatin1String("0A") && sockets.contains(fields[9])) {
            return true;
        }
    }
    return false;
}

}  // namespace

class InstalledDesktopEntryTest : public QObject {
    Q_OBJECT

    QTemporaryDir prefix;
    QStringList exec;         // the desktop entry's Exec=, in words
    QList<qint64> sandboxes;  // the window's, killed should a test leave one behind

    QString bin() const { return prefix.filePath(QStringLiteral("bin")); }

private slots:
    void initTestCase()
    {
        QVERIFY(prefix.isValid());
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(QStringLiteral(CMAKE_COMMAND),
                      {"--install", QStringLiteral(PROJECT_BUILD_DIR), "--prefix", prefix.path()});
        QVERIFY(install.waitForFinished(60000));
        QVERIFY2(install.exitCode() == 0, install.readAll().constData());
        const QString entry =
            readText(prefix.filePath(QStringLiteral("share/applications/adwords-demo.desktop")));
        static const QRegularExpression execLine(QStringLiteral("^Exec=(.*)$"),
                                                 QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = execLine.match(entry);
        QVERIFY2(match.hasMatch(), qPrintable(entry));
        exec = match.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }

    void cleanup()
    {
        for (const qint64 sandbox : std::as_const(sandboxes)) {
            if (isRunning(sandbox)) {
                ::kill(pid_t(sandbox), SIGKILL);
            }
        }
        sandboxes.clear();
    }

    void windowRunsOnItsOwnSandboxUntilItsProcessEnds_data()
    {
        QTest::addColumn<int>("stopSignal");
        QTest::newRow("ctrlC") << SIGINT;
        QTest::newRow("terminated") << SIGTERM;
        QTest::newRow("killed") << SIGKILL;
    }
    void windowRunsOnItsOwnSandboxUntilItsProcessEnds()
    {
        QFETCH(int, stopSignal);
        const QString program = QStandardPaths::findExecutable(exec.first(), {bin()});
        QVERIFY2(!program.isEmpty(), qPrintable(exec.join(QLatin1Char(' '))));
        QTemporaryDir runtime;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PATH"), bin() + QStringLiteral(":/usr/bin:/bin"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        QProcess window;
        window.setProcessEnvironment(environment);
        // As from a terminal, whatever this test's own starter ignores.
        window.setChildProcessModifier([] { std::signal(SIGINT, SIG_DFL); });
        window.setProcessChannelMode(QProcess::ForwardedChannels);
        window.start(program, exec.mid(1));
        QVERIFY(window.waitForStarted());

        const QString sandboxProgram = QDir(bin()).filePath(QStringLiteral("campaign-sandbox"));
        QTRY_VERIFY_WITH_TIMEOUT((sandboxes = childrenRunning(window.processId(), sandboxProgram)).size() == 1
                                     && listensOnLoopback(sandboxes.first()),
                                 20000);
        QVERIFY2(window.state() == QProcess::Running, "the window did not stay open");

        ::kill(pid_t(window.processId()), stopSignal);
        QVERIFY(window.waitForFinished(10000));
        QTRY_VERIFY2_WITH_TIMEOUT(!isRunning(sandboxes.first()), "the sandbox outlived the window", 10000);
    }
};

QTEST_GUILESS_MAIN(InstalledDesktopEntryTest)
#include "InstalledDesktopEntryTest.moc"
