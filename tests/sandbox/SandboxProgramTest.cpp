// The built campaign-sandbox program, started as scripts start it.

#include "BuildSOAPHeader.h"
#include "CaCertificates.h"
#include "CaseLabel.h"
#include "SandboxClient.h"
#include "ServiceBaseUri.h"
#include "SoapClient.h"
#include "TlsIdentity.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>
#include <httplib.h>

#include <csignal>
#include <memory>
#include <vector>

namespace {

// Options and their values alternate, which without() relies on when it removes a pair. The
// account has to be the one in SandboxClient::testCredentials(), with which listedCampaigns()
// signs in. The password's blank, ampersand and angle brackets have to come through the command
// line and the SOAP header unchanged.
const QStringList account = {"--email",    "tester@example.com", "--client-email", "client@example.com",
                             "--password", "s3cret & <pw>",      "--token",        "dev-token-123"};

// A running campaign-sandbox; killed when the test ends without stopping it.
class SandboxProgram {
public:
    explicit SandboxProgram(const QStringList& arguments)
    {
        process.start(SANDBOX_PROGRAM, arguments);
        // EXPECT, as a constructor cannot hold an ASSERT; a program that did not start is recorded
        // here and the test runs on.
        EXPECT_TRUE(process.waitForStarted(10'000));
    }
    ~SandboxProgram()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5'000);
        }
    }

    // The first line on stdout, without its line end; empty when none came within the time.
    QString firstLine()
    {
        while (!process.canReadLine() && process.state() == QProcess::Running) {
            process.waitForReadyRead(10'000);
        }
        return QString::fromUtf8(process.readLine()).chopped(1);
    }

    // Public, because the tests send signals to its process id and read its exit status and
    // remaining output themselves.
    QProcess process;
};

// The listing's campaign count through our own client, trusting `ca`; -1 when it fails.
int listedCampaigns(const QString& baseUri, const QList<QSslCertificate>& ca, QString* fault = nullptr)
{
    SoapClient soap;
    // The CAs are set before the exchange, since they decide whether the TLS handshake succeeds;
    // with an empty list the sandbox's certificate is refused, as ServesAGivenCertificate checks.
    soap.addCaCertificates(ca);
    soap.setTimeouts(5'000, 20'000);
    BuildSOAPHeader(soap, ServiceBaseUri(baseUri), SandboxClient::testCredentials());
    soap.setOperation("getAllAdWordsCampaigns");
    soap.appendParameter("dummy", "1");
    try {
        soap.exchange();
        soap.selectPath("/Envelope/Body/getAllAdWordsCampaignsResponse/");
    } catch (const SoapFault& error) {
        if (fault) {
            *fault = error.text();
        }
        return -1;
    }
    return soap.selectedChildCount();
}

// Anchored at both ends, so the line must be the base URI and nothing else. Group 1 is the port in
// use, which a test needs to aim a second program at it.
const QRegularExpression baseUriLine(QStringLiteral("^https://127\\.0\\.0\\.1:(\\d+)/api/adwords/v4$"));

struct RunCase {
    const char* label;
    QStringList arguments;  // besides the account and --write-ca
    int campaigns;          // how many the listing holds
    int stopSignal;
};

// googletest finds this overload by the argument's type, so it has to stand in the same namespace
// as RunCase. Without it, a failing case would be printed as raw bytes.
void PrintTo(const RunCase& c, std::ostream* out)
{
    *out << c.label;
}

class SandboxProgramRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(SandboxProgramRun, PrintsTheBaseUriWritesATrustedCaAndStopsCleanly)
{
    QTemporaryDir directory;
    const QString caFile = directory.filePath("ca.pem");
    SandboxProgram program(account + GetParam().arguments + QStringList{"--write-ca", caFile});
    // Waiting for the line also sets the order for the CA file: it is loaded only afterwards, so
    // the program must have written it by the time it prints the base URI.
    const QString line = program.firstLine();
    ASSERT_TRUE(baseUriLine.match(line).hasMatch()) << line.toStdString();

    QString fault;
    EXPECT_EQ(listedCampaigns(line, loadCaFile(caFile), &fault), GetParam().campaigns) << fault.toStdString();

    ::kill(pid_t(program.process.processId()), GetParam().stopSignal);
    ASSERT_TRUE(program.process.waitForFinished(10'000));
    // NormalExit means that the program took the signal and exited by itself; left to its default
    // action, SIGTERM or SIGINT would show as CrashExit.
    EXPECT_EQ(program.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.process.exitCode(), 0);
    // firstLine() has already taken the base URI, and the program has ended, so whatever is left
    // here is surplus.
    EXPECT_EQ(program.process.readAllStandardOutput(), "") << "more than the one line on stdout";
    EXPECT_EQ(program.process.readAllStandardError(), "") << "the request log is off by default";
}

TEST(SandboxProgram, LogWritesALinePerRequestOnStderr)
{
    QTemporaryDir directory;
    const QString caFile = directory.filePath("ca.pem");
    SandboxProgram program(account + QStringList{"--log", "--write-ca", caFile});
    const QString line = program.firstLine();
    ASSERT_TRUE(baseUriLine.match(line).hasMatch()) << line.toStdString();
    EXPECT_EQ(listedCampaigns(line, loadCaFile(caFile)), 6);

    ::kill(pid_t(program.process.processId()), SIGTERM);
    ASSERT_TRUE(program.process.waitForFinished(10'000));
    const QString log = QString::fromUtf8(program.process.readAllStandardError());
    // The pattern covers the whole of stderr: one listing is one request, and a second request's
    // line would break the match. A line that fits ends in, say, "POST getAllAdWordsCampaigns 200
    // 1.3 ms".
    const QRegularExpression oneLine(
        QStringLiteral("^\\S+Z 127\\.0\\.0\\.1:\\d+ POST getAllAdWordsCampaigns 200 \\d+\\.\\d ms\n$"));
    EXPECT_TRUE(oneLine.match(log).hasMatch()) << log.toStdString();
}

// Each case takes one of the two stop signals. Port 0 leaves the choice of port to the system, so
// that no fixed port has to be free; --campaigns 25 makes the listing hold 25 campaigns instead of
// the six samples.
INSTANTIATE_TEST_SUITE_P(Runs, SandboxProgramRun,
                         ::testing::Values(RunCase{"samplesSigterm", {"--port", "0"}, 6, SIGTERM},
                                           RunCase{"syntheticSigint", {"--campaigns", "25"}, 25, SIGINT}),
                         caseLabel);

TEST(SandboxProgram, ServesAGivenCertificate)
{
    QTemporaryDir directory;
    const TlsIdentity identity = makeLoopbackTlsIdentity();
    for (const auto& [name, text] :
         {std::pair{"cert.pem", identity.certPem}, std::pair{"key.pem", identity.keyPem}}) {
        // The file is closed, and so flushed, when it goes out of scope at the end of each round,
        // before the program that reads it starts.
        QFile file(directory.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), qint64(text.size()));
    }
    SandboxProgram program(
        account
        + QStringList{"--cert", directory.filePath("cert.pem"), "--key", directory.filePath("key.pem")});
    const QString line = program.firstLine();
    ASSERT_TRUE(baseUriLine.match(line).hasMatch()) << line.toStdString();
    // The CA is taken from the identity in memory: --write-ca is refused together with --cert, as
    // the usage cases show.
    const auto ca = QSslCertificate::fromData(QByteArray::fromStdString(identity.caPem));
    EXPECT_EQ(listedCampaigns(line, ca), 6);
    // Same server, same call, no CA: the failure shows that the success above came from the
    // certificate and not from a client that checks nothing.
    EXPECT_EQ(listedCampaigns(line, {}), -1) << "a peer that is not trusted must be refused";
}

struct UsageCase {
    const char* label;
    QStringList arguments;
    const char* expected;  // the whole of stderr
};

void PrintTo(const UsageCase& c, std::ostream* out)
{
    *out << c.label;
}

class SandboxProgramUsage : public ::testing::TestWithParam<UsageCase> {};

TEST_P(SandboxProgramUsage, IsRefusedWithExitStatusTwo)
{
    // The case's arguments are the whole command line here; the account is not added, because
    // several cases are about a missing part of it.
    SandboxProgram program(GetParam().arguments);
    ASSERT_TRUE(program.process.waitForFinished(10'000));
    EXPECT_EQ(program.process.exitCode(), 2);
    EXPECT_EQ(QString::fromUtf8(program.process.readAllStandardError()),
              QString::fromUtf8(GetParam().expected) + "\nTry 'campaign-sandbox --help'.\n");
    EXPECT_EQ(program.process.readAllStandardOutput(), "");
}

// Works on a copy, so the account list stays whole. Two entries go, the option and its value:
// without "--email", the list starts at "--client-email". The option has to be in the list, as
// indexOf() gives -1 otherwise.
QStringList without(QStringList arguments, const QString& option)
{
    const auto at = arguments.indexOf(option);
    arguments.remove(at, 2);
    return arguments;
}

// A secret is never echoed: the password goes in with every command line, and in no message.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, SandboxProgramUsage,
    ::testing::Values(
        UsageCase{"noEmail", without(account, "--email"),
                  "campaign-sandbox: --email is required: there is no built-in account"},
        UsageCase{"noPassword", without(account, "--password"),
                  "campaign-sandbox: --password is required: there is no built-in account"},
        UsageCase{"noToken", without(account, "--token"),
                  "campaign-sandbox: --token is required: there is no built-in account"},
        UsageCase{"badPortBeforeMissingEmail", QStringList{"--port", "abc"},
                  "campaign-sandbox: --port takes a whole number from 0 to 65535, not 'abc'"},
        UsageCase{"certWithoutKey", account + QStringList{"--cert", "c.pem"},
                  "campaign-sandbox: --cert and --key go together"},
        UsageCase{
            "writeCaWithCert",
            account + QStringList{"--cert", "c.pem", "--key", "k.pem", "--write-ca", "ca.pem"},
            "campaign-sandbox: --write-ca writes the CA of a fresh identity; with --cert there is none"},
        UsageCase{"portOutOfRange", account + QStringList{"--port", "70000"},
                  "campaign-sandbox: --port takes a whole number from 0 to 65535, not '70000'"},
        UsageCase{"latencyNegative", account + QStringList{"--latency", "-1"},
                  "campaign-sandbox: --latency takes a whole number from 0 to 60000, not '-1'"},
        UsageCase{"campaignsNotANumber", account + QStringList{"--campaigns", "many"},
                  "campaign-sandbox: --campaigns takes a whole number from 0 to 1000000, not 'many'"},
        UsageCase{"unknownOption", account + QStringList{"--frobnicate"},
                  "campaign-sandbox: unknown option 'frobnicate'"},
        UsageCase{"missingValue", account + QStringList{"--port"},
                  "campaign-sandbox: missing value after '--port'"},
        UsageCase{"strayArgument", account + QStringList{"extra"},
                  "campaign-sandbox: unexpected argument 'extra'"}),
    caseLabel);

struct ServeFailure {
    const char* label;
    QStringList arguments;  // besides the account
    const char* expected;   // the whole of stderr
};

void PrintTo(const ServeFailure& c, std::ostream* out)
{
    *out << c.label;
}

class SandboxProgramCannotServe : public ::testing::TestWithParam<ServeFailure> {};

// These command lines are well formed, so the status is 1 and not 2, and stderr holds the reason
// without the hint to try --help.
TEST_P(SandboxProgramCannotServe, SaysWhyWithExitStatusOne)
{
    SandboxProgram program(account + GetParam().arguments);
    ASSERT_TRUE(program.process.waitForFinished(10'000));
    EXPECT_EQ(program.process.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(program.process.readAllStandardError()), GetParam().expected);
    EXPECT_EQ(program.process.readAllStandardOutput(), "");
}

// Neither the certificate nor the key exists in the first case, and the message names the
// certificate: it is the one reported.
INSTANTIATE_TEST_SUITE_P(
    Failures, SandboxProgramCannotServe,
    ::testing::Values(
        ServeFailure{"unreadableCertificate",
                     {"--cert", "/nonexistent/c.pem", "--key", "/nonexistent/k.pem"},
                     "campaign-sandbox: cannot read '/nonexistent/c.pem': no such file or directory\n"},
        // TEST-NET-1 (RFC 5737): never an address of this machine.
        ServeFailure{
            "foreignAddress",
            {"--address", "192.0.2.1"},
            "campaign-sandbox: cannot listen on '192.0.2.1': it is not an address of this machine\n"}),
    caseLabel);

// Without SO_REUSEPORT a second bind fails; with it both would listen and share the connections.
TEST(SandboxProgram, APortInUseIsRefusedWithExitStatusOne)
{
    SandboxProgram first(account);
    // The line holds the port that was bound, so once it is read the port is taken, and the second
    // program cannot get there first.
    const QRegularExpressionMatch listening = baseUriLine.match(first.firstLine());
    ASSERT_TRUE(listening.hasMatch());
    SandboxProgram second(account + QStringList{"--port", listening.captured(1)});
    ASSERT_TRUE(second.process.waitForFinished(10'000)) << "a second sandbox listens on the same port";
    EXPECT_EQ(second.process.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(second.process.readAllStandardError()),
              "campaign-sandbox: cannot listen on '127.0.0.1' port '" + listening.captured(1)
                  + "': the port is in use\n");
    EXPECT_EQ(second.process.readAllStandardOutput(), "");
}

// A keep-alive connection that idles holds a serving thread until it times out (5 s); a stop must not
// wait for it, nor for one that has only just connected.
TEST(SandboxProgram, StopsAtOnceWhileKeepAliveClientsIdle)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        QTemporaryDir directory;
        const QString caFile = directory.filePath("ca.pem");
        SandboxProgram program(account + QStringList{"--write-ca", caFile});
        const QUrl base(program.firstLine());
        // Holds the clients until after the stop; destroyed earlier, they would close their
        // connections and leave nothing idle to wait for.
        std::vector<std::unique_ptr<httplib::SSLClient>> clients;
        for (int i = 0; i < 3; ++i) {
            auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", base.port());
            client->set_ca_cert_path(caFile.toStdString());
            client->enable_server_certificate_verification(true);
            client->set_keep_alive(true);
            if (i < 2) {
                // A finished request leaves its connection open under keep-alive, which is the
                // idle state the test needs. The result is true for any HTTP response; its status
                // is not looked at.
                ASSERT_TRUE(client->Get(base.path().toStdString() + "/CampaignService?wsdl"));
            }
            clients.push_back(std::move(client));
        }
        QTcpSocket connectedOnly;  // no TLS handshake yet
        connectedOnly.connectToHost("127.0.0.1", quint16(base.port()));
        ASSERT_TRUE(connectedOnly.waitForConnected(5'000));

        QElapsedTimer stopping;
        stopping.start();
        ::kill(pid_t(program.process.processId()), signal);
        ASSERT_TRUE(program.process.waitForFinished(10'000));
        // Two seconds lie well below the 5 s after which an idle connection times out, so a stop
        // that waited for one would fail here. The 10 s allowed above let such a slow stop end and
        // be measured.
        EXPECT_LT(stopping.elapsed(), 2'000) << "signal " << signal;
        EXPECT_EQ(program.process.exitCode(), 0);
    }
}

// A stop signal sent the moment the program was started ends it at once with exit status 0. Its starter
// keeps the signal blocked meanwhile, so that it comes while the program is still loading, starting Qt
// or parsing its options, whatever the machine's speed: a program that never takes it waits for ever.
TEST(SandboxProgram, StopsOnASignalSentAtItsStart)
{
    for (const int stopSignal : {SIGINT, SIGTERM}) {
        for (int attempt = 0; attempt < 25; ++attempt) {
            // SandboxProgram does not serve here: its constructor starts the process, and the
            // modifier has to be set before the start.
            QProcess process;
            // Runs in the child between fork and exec, where only async-signal-safe functions may
            // be called, as these are. The signal mask is kept across exec, so a signal sent early
            // stays pending until the program itself unblocks or collects it.
            process.setChildProcessModifier([stopSignal] {
                sigset_t blocked;
                sigemptyset(&blocked);
                sigaddset(&blocked, stopSignal);
                sigprocmask(SIG_BLOCK, &blocked, nullptr);
            });
            process.start(SANDBOX_PROGRAM, account);
            ASSERT_TRUE(process.waitForStarted(10'000));
            ::kill(pid_t(process.processId()), stopSignal);
            const bool ended = process.waitForFinished(5'000);
            if (!ended) {
                // Ended and waited for before the ASSERT below leaves the test, so that no child
                // stays behind.
                process.kill();
                process.waitForFinished();
            }
            ASSERT_TRUE(ended) << "signal " << stopSignal << " lost in attempt " << attempt;
            // A signal that met its default action would end the program too, but as a CrashExit.
            ASSERT_EQ(process.exitStatus(), QProcess::NormalExit) << "signal " << stopSignal;
            ASSERT_EQ(process.exitCode(), 0) << "signal " << stopSignal;
        }
    }
}

TEST(SandboxProgram, AnswersHelpAndVersionWithExitStatusZero)
{
    // Started by its path, it still names itself in the usage line.
    const QStringList help{"Usage: campaign-sandbox [options]\n",
                           "--port <N>",
                           "--version",
                           "Exit status:",
                           "  1  cannot serve",
                           "  2  a bad option",
                           "at UTC-08:00 (Pacific standard time all year)",
                           "not the real service's numbers",
                           "  13  there is no campaign with that id\n"};
    // No account is given with these options, yet the status has to be 0, so they are answered
    // without the required options. --help-all has to hold the same parts as --help.
    const std::pair<const char*, QStringList> answers[] = {
        {"--help", help},
        {"--help-all", help},
        {"--version", {"campaign-sandbox " SANDBOX_VERSION "\n"}},
    };
    for (const auto& [option, expected] : answers) {
        SandboxProgram program({option});
        ASSERT_TRUE(program.process.waitForFinished(10'000)) << option;
        EXPECT_EQ(program.process.exitCode(), 0) << option;
        const QString out = QString::fromUtf8(program.process.readAllStandardOutput());
        for (const QString& part : expected) {
            // Only parts are looked for, so the rest of the help text can change without touching
            // this test.
            EXPECT_TRUE(out.contains(part)) << option << ": " << out.toStdString();
        }
    }
}

}  // namespace
