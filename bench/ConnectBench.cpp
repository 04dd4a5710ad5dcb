// Connect against the sandbox holding many campaigns: the time from pressing Connect to "Ok." with the
// list filled and sorted, next to a raw HTTPS POST of the same listing request by curl, measured in the
// same run on the same machine.
//
// Usage: bench_connect [--sandbox FILE] [--runs N] [--exchanges-window] [CAMPAIGNS...]   (default 10000
// 50000)
// --exchanges-window: with the SOAP Exchanges window open beside the window, following each exchange.
// Goals: Connect at most 1.5x the raw POST at 10,000 campaigns and 1.8x at 50,000; the window's memory
// above idle after Connect at most 2.5x the reply's bytes; 50,000 campaigns at most 5.5x the time of 10,000.
//
// The memory is the window's resident memory after Connect above its size when first shown, next to the
// reply's bytes, with the C library's heap in use and the freed memory it keeps. Where it goes:
// docs/memory-and-speed.md.

#include "CaCertificates.h"
#include "CampaignListModel.h"
#include "Form1.h"
#include "ProcessMemory.h"
#include "SandboxProcess.h"
#include "TestHttpsServer.h"
#include "WindowState.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>  // defines __GLIBC__ with the GNU C library
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr double megabyte = 1e6;

// This process's resident memory (VmRSS), in bytes; 0 where /proc does not tell.
double residentBytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtod(line.c_str() + 6, nullptr) * 1024;  // given in kB
        }
    }
    return 0;
}

struct Heap {
    double inUse = 0;  // allocated and not freed
    double kept = 0;   // freed, kept by the C library for later allocations
};

Heap heap()
{
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    return {double(info.uordblks + info.hblkhd), double(info.fordblks)};
#else
    return {};
#endif
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Post {
    double ms = 0;  // curl's own figure for the whole transfer
    double replyBytes = 0;
};

// One raw POST of `requestFile` by curl.
Post curlPost(const QString& endpoint, const QString& caFile, const QString& requestFile)
{
    QProcess curl;
    curl.start("curl", {"--silent", "--show-error", "--fail", "--output", "/dev/null", "--write-out",
                        "%{time_total} %{size_download}", "--cacert", caFile, "--header",
                        "Content-Type: text/xml; charset=utf-8", "--header", "SOAPAction: \"\"",
                        "--data-binary", "@" + requestFile, endpoint});
    if (!curl.waitForFinished(120000) || curl.exitStatus() != QProcess::NormalExit || curl.exitCode() != 0) {
        throw std::runtime_error("curl failed: " + curl.readAllStandardError().toStdString());
    }
    const QStringList written = QString::fromUtf8(curl.readAllStandardOutput()).split(' ');
    return {written.value(0).toDouble() * 1000, written.value(1).toDouble()};
}

struct Figures {
    int campaigns = 0;
    double firstConnectMs = 0;
    double connectMs = 0;   // to "Ok.", the list filled and sorted
    double paintedMs = 0;   // and the window painted with it
    double exchangeMs = 0;  // the same request by the window's SOAP component, reply not read
    double curlMs = 0;
    double ratio = 0;  // the median of Connect / curl, run by run
    double replyBytes = 0;
    double residentAfter = 0;  // after one more Connect, past the runs
    Heap heapAfter;
};

// The listing request as Connect sets it up, with the window's credentials.
void setUpListing(SoapClient& soap, const ServiceBaseUri& service, const Form1& form)
{
    const AccountCredentials credentials{
        control<QLineEdit>(form, "txtEmail")->text(), control<QLineEdit>(form, "txtClientEmail")->text(),
        control<QLineEdit>(form, "txtPassword")->text(), control<QLineEdit>(form, "txtToken")->text()};
    BuildSOAPHeader(soap, service, credentials);
    soap.setOperation("getAllAdWordsCampaigns");
    soap.appendParameter("dummy", "1");
}

// The listing request for the sandbox, as the window's SOAP component sends it: posted once by a client of
// its own to a test server, which keeps what it received.
QByteArray listingRequest(const ServiceBaseUri& service, const Form1& form)
{
    TestHttpsServer receiver;
    receiver.setDefaultReply({200, "text/xml; charset=utf-8", TestHttpsServer::envelope("<r/>")});
    SoapClient soap;
    soap.addCaCertificates(receiver.caCertificates());
    setUpListing(soap, service, form);
    soap.setServiceUrl(receiver.baseUrl());
    soap.exchange();
    return QByteArray::fromStdString(receiver.requests().back().body);
}

double exchangeOnly(const ServiceBaseUri& service, Form1& form)
{
    SoapClient& soap = *control<SoapClient>(form, "SOAP1");
    setUpListing(soap, service, form);
    QElapsedTimer clock;
    clock.start();
    soap.exchange();
    return clock.nsecsElapsed() / 1e6;
}

// `idleBytes` is set to the resident memory when the first window is shown and kept from then on.
Figures measure(const QString& sandboxProgram, int campaigns, int runs, bool exchangesWindow,
                double& idleBytes)
{
    const SandboxProcess sandbox(sandboxProgram, campaigns);
    QTemporaryDir work;
    const QString requestFile = work.filePath("request.xml");

    ServiceSettings settings;
    settings.serviceBaseUri = sandbox.serviceBaseUri();
    settings.caCertificates = loadCaFile(sandbox.caFile());
    Form1 form(settings);
    handBackFreedMemoryAfterEachListing(form);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        throw std::runtime_error("the window was not shown");
    }
    if (exchangesWindow) {
        form.showExchanges();
        form.activateWindow();
    }
    QCoreApplication::processEvents();
    if (idleBytes == 0) {
        idleBytes = residentBytes();
    }

    // The press's time to "Ok." with the list filled and sorted (the command done), and until the window
    // has been laid out and painted with the new rows.
    auto connect = [&form, campaigns] {
        QElapsedTimer clock;
        clock.start();
        control<QPushButton>(form, "cmdGetAll")->click();
        const double done = clock.nsecsElapsed() / 1e6;
        if (form.statusText() != QLatin1String("Ok.") || campaignList(form).count() != campaigns
            || !sortedByStatus(campaignList(form))) {
            throw std::runtime_error("Connect did not list every campaign: "
                                     + form.statusText().toStdString());
        }
        QCoreApplication::processEvents();
        return std::pair{done, clock.nsecsElapsed() / 1e6};
    };

    QFile request(requestFile);
    if (!request.open(QIODevice::WriteOnly)) {
        throw std::runtime_error("cannot write the request file");
    }
    if (request.write(listingRequest(settings.serviceBaseUri, form)) < 0) {
        throw std::runtime_error("cannot write the request file");
    }
    request.close();
    const auto curl = [&] {
        return curlPost(sandbox.serviceBaseUri().endpoint(), sandbox.caFile(), requestFile);
    };

    Figures figures;
    figures.campaigns = campaigns;
    figures.firstConnectMs = connect().first;
    // The three kinds take turns, so that a machine that gets slower or faster during the run
    // changes all of them alike; the ratio is taken run by run.
    std::vector<double> connects, painted, exchanges, posts, ratios;
    for (int run = 0; run < runs; ++run) {
        const auto [done, shown] = connect();
        connects.push_back(done);
        painted.push_back(shown);
        exchanges.push_back(exchangeOnly(settings.serviceBaseUri, form));
        const Post post = curl();
        posts.push_back(post.ms);
        figures.replyBytes = post.replyBytes;
        ratios.push_back(connects.back() / posts.back());
    }
    connect();
    figures.residentAfter = residentBytes();
    figures.heapAfter = heap();
    figures.connectMs = median(connects);
    figures.paintedMs = median(painted);
    figures.exchangeMs = median(exchanges);
    figures.curlMs = median(posts);
    figures.ratio = median(ratios);
    return figures;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption sandboxOption("sandbox", "The sandbox program.", "FILE", SANDBOX_PROGRAM);
    const QCommandLineOption runsOption("runs", "Measured runs of each kind (median shown).", "N", "9");
    const QCommandLineOption exchangesOption("exchanges-window", "With the SOAP Exchanges window open.");
    parser.addOptions({sandboxOption, runsOption, exchangesOption});
    parser.addPositionalArgument("campaigns", "Campaign counts to measure (default 10000 50000).");
    parser.process(app);

    QList<int> counts;
    for (const QString& count : parser.positionalArguments()) {
        counts << count.toInt();
    }
    if (counts.isEmpty()) {
        counts = {10000, 50000};
    }
    const int runs = std::max(1, parser.value(runsOption).toInt());

    std::printf("%10s %12s %14s %14s %14s %14s %12s\n", "campaigns", "first (ms)", "Connect (ms)",
                "painted (ms)", "exchange (ms)", "curl POST (ms)", "Connect/curl");
    std::vector<Figures> all;
    double idleBytes = 0;
    for (int count : counts) {
        try {
            const Figures figures =
                measure(parser.value(sandboxOption), count, runs, parser.isSet(exchangesOption), idleBytes);
            all.push_back(figures);
            std::printf("%10d %12.1f %14.1f %14.1f %14.1f %14.1f %11.2fx\n", figures.campaigns,
                        figures.firstConnectMs, figures.connectMs, figures.paintedMs, figures.exchangeMs,
                        figures.curlMs, figures.ratio);
        } catch (const std::exception& failure) {
            std::printf("%10d failed: %s\n", count, failure.what());
        }
        std::fflush(stdout);
    }
    std::printf(
        "medians of %d runs, each a Connect, an exchange and a curl POST in turn; Connect: press to \"Ok.\" "
        "with the list filled and sorted; painted: until the window shows it; Connect/curl: the median of "
        "the runs' ratios; \"first\" is the first Connect, with the TLS handshake; goal: Connect/curl at "
        "most 1.5x at 10000 campaigns and 1.8x at 50000\n",
        runs);
    for (const Figures& figures : all) {
        const double above = figures.residentAfter - idleBytes;
        std::printf("memory after Connect, %d campaigns: %.1f MB above idle = %.1f x the reply's %.1f MB "
                    "(goal at most 2.5x; idle %.1f MB; heap in use %.1f MB, freed and kept %.1f MB)\n",
                    figures.campaigns, above / megabyte, above / figures.replyBytes,
                    figures.replyBytes / megabyte, idleBytes / megabyte, figures.heapAfter.inUse / megabyte,
                    figures.heapAfter.kept / megabyte);
    }
    if (all.size() > 1) {
        const Figures& first = all.front();
        const Figures& last = all.back();
        std::printf("Connect %d vs %d campaigns: %.2fx (goal at most 5.5x for 50000 vs 10000)\n",
                    last.campaigns, first.campaigns, last.connectMs / first.connectMs);
    }
    return all.size() == std::size_t(counts.size()) ? 0 : 1;
}
