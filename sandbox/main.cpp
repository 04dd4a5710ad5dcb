// campaign-sandbox: the stand-in campaign service. Prints the service base URI once it listens, then
// serves until SIGINT or SIGTERM. Exit status: 0 after a clean stop, 1 when it cannot serve, 2 on a
// usage error. Every message on standard error is "campaign-sandbox: what is wrong".

#include "MessageStyle.h"
#include "SampleCampaigns.h"
#include "SandboxOptions.h"
#include "SandboxServer.h"
#include "TlsIdentity.h"

#include <QCoreApplication>
#include <QFile>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <pthread.h>
#include <stdexcept>
#include <thread>
#include <unistd.h>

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

SandboxConfig configFrom(const SandboxOptions& options)
{
    SandboxConfig config;
    config.address = options.address.toStdString();
    config.port = options.port;
    config.account = options.account;
    config.latencyMs = options.latencyMs;
    if (options.logRequests) {
        config.requestLog = [](const std::string& line) {
            // One write per line, so that lines from many threads never mix.
            const std::string whole = line + '\n';
            [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, whole.data(), whole.size());
        };
    }
    config.campaigns = options.campaignCount ? syntheticCampaigns(*options.campaignCount) : sampleCampaigns();
    if (!options.certFile.isEmpty()) {
        config.identity.certPem = readFile(options.certFile);
        config.identity.keyPem = readFile(options.keyFile);
    } else {
        config.identity = makeLoopbackTlsIdentity();
    }
    return config;
}

sigset_t stopSignals()
{
    sigset_t stopSet;
    sigemptyset(&stopSet);
    sigaddset(&stopSet, SIGINT);
    sigaddset(&stopSet, SIGTERM);
    return stopSet;
}

int serve(const SandboxOptions& options)
{
    // The stop signals are taken by one thread with sigwait(), so that stopping the server happens in
    // ordinary code rather than in a signal handler. They are blocked before any other thread starts.
    const sigset_t stopSet = stopSignals();
    pthread_sigmask(SIG_BLOCK, &stopSet, nullptr);

    SandboxConfig config = configFrom(options);
    const std::string caPem = config.identity.caPem;
    SandboxServer server(std::move(config));
    if (!options.writeCaFile.isEmpty()) {
        writeFile(options.writeCaFile, caPem);
    }
    std::thread stopper([&server, stopSet] {
        int signal = 0;
        sigwait(&stopSet, &signal);
        server.stop();
    });
    std::cout << server.baseUri() << std::endl;  // flushed: the caller waits for this line
    const bool served = server.run();
    pthread_kill(stopper.native_handle(), SIGTERM);  // wakes the stopper when run() ended by itself
    stopper.join();
    if (!served) {
        complain("serving failed");
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    SandboxOptions options;
    try {
        options = parseSandboxOptions(QCoreApplication::arguments());
    } catch (const UsageError& error) {
        complain(error.what());
        std::cerr << "Try '" << program << " --help'.\n";
        return 2;
    }
    if (options.helpRequested) {
        std::cout << sandboxHelpText().toStdString();
        return 0;
    }
    if (options.versionRequested) {
        std::cout << "campaign-sandbox " SANDBOX_VERSION "\n";
        return 0;
    }
    try {
        return serve(options);
    } catch (const std::exception& error) {
        complain(error.what());
        return 1;
    }
}
