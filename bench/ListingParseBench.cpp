// Taking in a listing reply and reading every campaign of it, without the network, at growing sizes:
// the time per campaign should not grow with the number of campaigns.
#include "ListingReads.h"
#include "ListingReply.h"
#include "PerCampaign.h"
#include "SoapClient.h"

#include <benchmark/benchmark.h>

namespace {

void listingParseAndRead(benchmark::State& state)
{
    const int campaigns = int(state.range(0));
    const QByteArray body = QByteArray::fromStdString(listingReply(campaigns));
    SoapClient soap;
    for (auto _ : state) {
        soap.takeReply(body);
        benchmark::DoNotOptimize(readListing(soap));
    }
    state.counters["campaigns"] = campaigns;
    reportTimePerCampaign(state, campaigns);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * body.size());
}

// Taking the reply in and making its eight selections per campaign, without reading their texts.
void listingParseAndSelect(benchmark::State& state)
{
    const int campaigns = int(state.range(0));
    const QByteArray body = QByteArray::fromStdString(listingReply(campaigns));
    SoapClient soap;
    for (auto _ : state) {
        soap.takeReply(body);
        benchmark::DoNotOptimize(selectListing(soap));
    }
    reportTimePerCampaign(state, campaigns);
}

// Taking the reply in alone: checking and parsing it.
void listingTakeReply(benchmark::State& state)
{
    const int campaigns = int(state.range(0));
    const QByteArray body = QByteArray::fromStdString(listingReply(campaigns));
    SoapClient soap;
    for (auto _ : state) {
        soap.takeReply(body);
    }
    reportTimePerCampaign(state, campaigns);
}

// The same reads on a reply taken in once, to tell the selections' share from the parse's.
void listingReadOnly(benchmark::State& state)
{
    const int campaigns = int(state.range(0));
    SoapClient soap;
    soap.takeReply(QByteArray::fromStdString(listingReply(campaigns)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(readListing(soap));
    }
    reportTimePerCampaign(state, campaigns);
}

void listingSelectOnly(benchmark::State& state)
{
    const int campaigns = int(state.range(0));
    SoapClient soap;
    soap.takeReply(QByteArray::fromStdString(listingReply(campaigns)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(selectListing(soap));
    }
    reportTimePerCampaign(state, campaigns);
}

}  // namespace

BENCHMARK(listingSelectOnly)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(listingParseAndRead)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(listingParseAndSelect)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(listingTakeReply)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(listingReadOnly)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
