// campaign-sandbox: the stand-in campaign service. Prints the service base URI once it listens, then
// serves until SIGINT or SIGTERM. Exit status: 0 after one of them, 1 when it cannot serve, 2 on a
// usage error. Every message on standard error is "campaign-sandbox: what is wrong".

#include "MessageStyle.h"
#include "SandboxOptions.h"
#include "SandboxServer.h"
#include "TlsIdentity.h"

#include <QCoreApplication>
#include <QFile>

#include <csignal>
#include <iostream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* program = "campaign-sandbox";

void complain(const std::string& what)
{
    std::cerr << program << ": " << what << '\n';
}

std::string readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read '" + path.toStdString()
                                 + "': " + inMessageStyle(file.errorString().toStdString()));
    }
    return file.readAll().toStdString();
}

void writeFile(const QString& path, const std::string& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(text.data(), qint64(text.size())) != qint64(text.size()) || !file.flush()) {
        throw std::runtime_error("cannot write '" + path.toStdString()
                                 + "': " + inMessageStyle(file.errorString().toStdString()));
    }
}

// A stop signal ends the process at once, whatever connections are open: their threads are not waited
// for. _exit() may be called from a signal handler. Installed before anything else, so that a signal
// sent just after the start is not lost to Qt's start-up or the option parsing (where a shell starts a
// job with SIGINT ignored); and unblocked, so that one that came while the starter kept it blocked is
// taken now rather than never.
void stopOnSignals()
{
    struct sigaction stop = {};
    stop.sa_handler = [](int) { _exit(0); };
    sigemptyset(&stop.sa_mask);
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    for (const int stopSignal : {SIGINT, SIGTERM}) {
        sigaction(stopSignal, &stop, nullptr);
        sigaddset(&stopSignals, stopSignal);
    }
    sigprocmask(SIG_UNBLOCK, &stopSignals, nullptr);
}

int serve(SandboxOptions options)
{
    SandboxConfig config = std::move(options.config);
    if (options.logRequests) {
        config.requestLog = [](const std::string& line) {
            // One write per line, so that lines from many threads never mix.
            const std::string whole = line + '\n';
            [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, whole.data(), whole.size());
        };
    }
    if (!options.certFile.isEmpty()) {
        config.identity.certPem = readFile(options.certFile);
        config.identity.keyPem = readFile(options.keyFile);
    } else {
        config.identity = makeLoopbackTlsIdentity();
    }
    const std::string caPem = config.identity.caPem;
    SandboxServer server(std::move(config));
    if (!options.writeCaFile.isEmpty()) {
        writeFile(options.writeCaFile, caPem);
    }
    std::cout << server.baseUri() << std::endl;  // flushed: the caller waits for this line
    // Nothing here stops the server: run() ends only when serving fails.
    server.run();
    complain("serving failed");
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    stopOnSignals();
    // Qt's parser names the program by the first argument: "Usage: campaign-sandbox" however it was
    // started, not the path it was started by.
    std::string name = program;
    std::vector<char*> arguments{name.data()};
    if (argc > 1) {
        arguments.insert(arguments.end(), argv + 1, argv + argc);
    }
    int count = int(arguments.size());
    arguments.push_back(nullptr);
    QCoreApplication app(count, arguments.data());
    QCoreApplication::setApplicationName(program);
    QCoreApplication::setApplicationVersion(SANDBOX_VERSION);
    SandboxOptions options;
    try {
        options = parseSandboxOptions(QCoreApplication::arguments());
    } catch (const UsageError& error) {
        complain(error.what());
        std::cerr << "Try '" << program << " --help'.\n";
        return 2;
    }
    try {
        return serve(std::move(options));
    } catch (const std::exception& error) {
        complain(error.what());
        return 1;
    }
}
