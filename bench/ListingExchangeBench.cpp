// The whole listing exchange for 10,000 campaigns over loopback TLS, against the tests' HTTPS server, in
// both shapes a reply comes in (ListingReply.h): what the reply's arrival costs next to taking it in as it
// arrives, selecting in it and reading it (see bench_listing_parse).
#include "BuildSOAPHeader.h"
#include "HttpsTransport_p.h"
#include "ListingReads.h"
#include "ListingReply.h"
#include "PerCampaign.h"
#include "SoapClient.h"
#include "TestHttpsServer.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int campaigns = 10'000;

class ListingService {
public:
    explicit ListingService(ReplyShape shape)
    {
        server.setDefaultReply({200, "text/xml; charset=utf-8", listingReply(campaigns, shape)});
        soap.addCaCertificates(server.caCertificates());
    }

    void setUpListing()
    {
        BuildSOAPHeader(
            soap, base,
            {QStringLiteral("bench@example.com"), QString(), QStringLiteral("pw"), QStringLiteral("token")});
        soap.setOperation(QStringLiteral("getAllAdWordsCampaigns"));
        soap.appendParameter(QStringLiteral("dummy"), QStringLiteral("1"));
    }

    TestHttpsServer server;
    ServiceBaseUri base{server.baseUrl() + QStringLiteral("/api/adwords/v4")};
    SoapClient soap;
};

// The reply's arrival alone: the same request posted by the SOAP client's transport, the body taken in
// and not read.
void listingArrival(benchmark::State& state, ReplyShape shape)
{
    ListingService service(shape);
    HttpsTransport transport;
    transport.addCaCertificates(service.server.caCertificates());
    // The request as the SOAP client sends it, as the server received it.
    service.setUpListing();
    service.soap.exchange();
    const QByteArray envelope = QByteArray::fromStdString(service.server.requests().back().body);
    const QString url = service.base.endpoint();
    for (auto _ : state) {
        benchmark::DoNotOptimize(transport.post(url, envelope, QString()).body.size());
    }
    reportTimePerCampaign(state, campaigns);
}

// Sending the request and taking in the reply (which includes reading it into the client's tree).
void listingExchange(benchmark::State& state, ReplyShape shape)
{
    ListingService service(shape);
    for (auto _ : state) {
        service.setUpListing();
        service.soap.exchange();
    }
    reportTimePerCampaign(state, campaigns);
}

// The exchange, then one pass over the campaigns: the 8 selections per campaign (selectListing) or the
// whole Connect reading (readListing).
void listingExchangeAnd(benchmark::State& state, long long (*pass)(SoapClient&), ReplyShape shape)
{
    ListingService service(shape);
    for (auto _ : state) {
        service.setUpListing();
        service.soap.exchange();
        benchmark::DoNotOptimize(pass(service.soap));
    }
    reportTimePerCampaign(state, campaigns);
}

void inMilliseconds(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime();
}

}  // namespace

const bool registered = [] {
    registerInEachShape("listingArrival", inMilliseconds, listingArrival);
    registerInEachShape("listingExchange", inMilliseconds, listingExchange);
    registerInEachShape("listingExchangeAnd/Select", inMilliseconds, listingExchangeAnd, &selectListing);
    registerInEachShape("listingExchangeAnd/Read", inMilliseconds, listingExchangeAnd, &readListing);
    return true;
}();
