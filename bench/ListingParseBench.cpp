// Taking in a listing reply and making its eight selections a campaign, with or without reading their
// texts, without the network, at growing sizes: the time per campaign should not grow with the number
// of campaigns.
#include "ListingReads.h"
#include "ListingReply.h"
#include "PerCampaign.h"
#include "SoapClient.h"

#include <benchmark/benchmark.h>

namespace {

using Pass = long long (*)(SoapClient&);  // selectListing or readListing

// Taking the reply in, then one pass over its campaigns.
void listingParseAnd(benchmark::State& state, Pass pass)
{
    const int campaigns = int(state.range(0));
    const QByteArray body = QByteArray::fromStdString(listingReply(campaigns));
    SoapClient soap;
    for (auto _ : state) {
        soap.takeReply(body);
        benchmark::DoNotOptimize(pass(soap));
    }
    reportTimePerCampaign(state, campaigns);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * body.size());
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

// The pass alone, on a reply taken in once, to tell its share from the parse's.
void listingOnly(benchmark::State& state, Pass pass)
{
    const int campaigns = int(state.range(0));
    SoapClient soap;
    soap.takeReply(QByteArray::fromStdString(listingReply(campaigns)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(pass(soap));
    }
    reportTimePerCampaign(state, campaigns);
}

void atEachSize(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK_CAPTURE(listingParseAnd, Select, selectListing)->Apply(atEachSize);
BENCHMARK_CAPTURE(listingParseAnd, Read, readListing)->Apply(atEachSize);
BENCHMARK(listingTakeReply)->Apply(atEachSize);
BENCHMARK_CAPTURE(listingOnly, Select, selectListing)->Apply(atEachSize);
BENCHMARK_CAPTURE(listingOnly, Read, readListing)->Apply(atEachSize);
