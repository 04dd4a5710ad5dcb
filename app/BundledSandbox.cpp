/*
 * Starts the sandbox as a child process and keeps it for the object's lifetime. The constructor
 * finds the program, starts it, waits for the URI line on its stdout, then reads the CA file it
 * was told to write. Failures once the child has been launched go through fail(), which stops it
 * before throwing, because the destructor does not run for an object whose constructor threw. On
 * success the URI and CA are kept in Private, and later stderr output is passed on through the
 * event loop.
 */
#include "BundledSandbox.h"

#include "BundledSandbox_p.h"
#include "CaCertificates.h"
#include "MessageStyle.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

const QString programName = QStringLiteral("campaign-sandbox");
constexpr int startTimeoutMs = 10'000;
constexpr int stopTimeoutMs = 5'000;

QString locateProgram()
{
    const QString besideThis = QCoreApplication::applicationDirPath();
    // Given a list of folders, findExecutable() looks only there, so a copy beside this program
    // wins over one on PATH.
    QString found = QStandardPaths::findExecutable(programName, {besideThis});
    if (found.isEmpty()) {
        found = QStandardPaths::findExecutable(programName);
    }
    if (found.isEmpty()) {
        throw BundledSandboxError(QStringLiteral("no sandbox program: '%1' is neither in '%2' nor on PATH")
                                      .arg(programName, QDir::toNativeSeparators(besideThis))
                                      .toStdString());
    }
    return found;
}

QStringList sandboxArguments(const AccountCredentials& account, const QString& caFile,
                             const QProcessEnvironment& environment)
{
    // Port 0 lets the system pick a free port, which is why the URI has to be read back from the
    // child.
    QStringList arguments{QStringLiteral("--port"),         QStringLiteral("0"),
                          QStringLiteral("--write-ca"),     caFile,
                          QStringLiteral("--email"),        account.email,
                          QStringLiteral("--client-email"), account.clientEmail,
                          QStringLiteral("--password"),     account.password,
                          QStringLiteral("--token"),        account.token};
    // A variable that is set but empty is still passed on; SANDBOX_LATENCY_MS=200 becomes
    // "--latency 200".
    for (const auto& [variable, option] :
         {std::pair{"SANDBOX_LATENCY_MS", "--latency"}, std::pair{"SANDBOX_CAMPAIGNS", "--campaigns"}}) {
        if (environment.contains(QLatin1String(variable))) {
            arguments << QLatin1String(option) << environment.value(QLatin1String(variable));
        }
    }
    return arguments;
}

// Run in the child between fork and exec: the kernel sends it SIGTERM when this process dies, by a
// signal too, SIGKILL included. Should this process have died before that was asked for, it ends now.
void stopWithParent(pid_t parent)
{
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent) {
        ::_exit(1);
    }
}

}  // namespace

void BundledSandbox::Private::stop()
{
    // Waiting can emit signals, so the stderr forwarding is cut first.
    process.disconnect();
    if (process.state() == QProcess::NotRunning) {
        return;
    }
    process.terminate();
    if (!process.waitForFinished(stopTimeoutMs)) {
        process.kill();
        process.waitForFinished();
    }
}

void BundledSandbox::Private::fail(const QString& program, const QString& why)
{
    stop();
    throw BundledSandboxError(
        QStringLiteral("the sandbox '%1' did not start: %2").arg(program, why).toStdString());
}

QString BundledSandbox::Private::firstErrorLine(const QString& otherwise)
{
    // Trimming first keeps a leading blank line from counting as the first: "\nport in use\nmore"
    // gives "port in use".
    const QString written = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return written.isEmpty() ? otherwise : written.section(QLatin1Char('\n'), 0, 0);
}

QString BundledSandbox::Private::howItEnded() const
{
    // The exit code means something only after a normal exit.
    return process.exitStatus() == QProcess::NormalExit
               ? QStringLiteral("it ended with exit status %1").arg(process.exitCode())
               : QStringLiteral("it was ended by a signal");
}

BundledSandbox::BundledSandbox(const AccountCredentials& account, const QProcessEnvironment& environment)
    : d(std::make_unique<Private>())
{
    const QString program = locateProgram();
    // The CA file lives only until it is read: nothing is left behind, however this process ends.
    const QTemporaryDir caFolder;
    const QString caFile = caFolder.filePath(QStringLiteral("ca.pem"));
    // Taken before the fork, since getpid() in the child would give the child's own id.
    const pid_t parent = ::getpid();
    // The kernel ties the death signal to the thread that forks, so construct this on a thread
    // that lasts as long as the sandbox is needed.
    d->process.setChildProcessModifier([parent] { stopWithParent(parent); });
    d->process.start(program, sandboxArguments(account, caFile, environment));
    if (!d->process.waitForStarted(startTimeoutMs)) {
        d->fail(program, d->process.errorString());
    }
    // Its one line on stdout, the base URI, comes once it accepts connections.
    const QDeadlineTimer deadline(startTimeoutMs);
    // A partial line keeps the loop going on the time left: after 4 s, 6 s remain. This limit is
    // separate from the one for starting.
    while (!d->process.canReadLine()) {
        if (!d->process.waitForReadyRead(int(deadline.remainingTime()))) {
            // The wait also fails when the child ends, so the state tells an early exit from a
            // timeout.
            if (d->process.state() == QProcess::NotRunning) {
                d->fail(program, d->firstErrorLine(d->howItEnded()));
            }
            d->fail(program,
                    d->firstErrorLine(
                        QStringLiteral("it gave no base URI within %1 s").arg(startTimeoutMs / 1000)));
        }
    }
    // An unusable URI or CA file becomes a BundledSandboxError, the one type main() catches here.
    try {
        d->serviceBaseUri = ServiceBaseUri(QString::fromUtf8(d->process.readLine()).trimmed())
                                .withNamespace(QString::fromLatin1(ServiceBaseUri::defaultUri));
        d->caCertificates = loadCaFile(caFile);
    } catch (const std::invalid_argument& unusable) {
        d->fail(program, QString::fromStdString(inMessageStyle(unusable.what())));
    }
    // Whatever it reports while it serves ("serving failed") is for the user.
    QObject::connect(&d->process, &QProcess::readyReadStandardError, [this] {
        // Includes anything still buffered from startup.
        const QByteArray written = d->process.readAllStandardError();
        std::fwrite(written.constData(), 1, size_t(written.size()), stderr);
        std::fflush(stderr);
    });
}

BundledSandbox::~BundledSandbox()
{
    d->stop();
}

ServiceBaseUri BundledSandbox::serviceBaseUri() const
{
    return d->serviceBaseUri;
}

QList<QSslCertificate> BundledSandbox::caCertificates() const
{
    return d->caCertificates;
}
