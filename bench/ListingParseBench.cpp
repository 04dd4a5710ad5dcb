// Taking in a listing reply and making its eight selections a campaign, with or without reading their
// texts, without the network, at 1,000 to 50,000 campaigns (the indented shape of 100,000 is over the size
// limit) and in both shapes a reply comes in (ListingReply.h): the time per campaign should not grow with
// the number of campaigns.
#include "ListingReads.h"
#include "ListingReply.h"
#include "PerCampaign.h"
#include "SoapClient_p.h"

#include <benchmark/benchmark.h>

namespace {

using Pass = long long (*)(SoapClient&);  // selectListing or readListing

QByteArray reply(const benchmark::State& state, ReplyShape shape)
{
    return QByteArray::fromStdString(listingReply(int(state.range(0)), shape));
}

// Taking the reply in, then one pass over its campaigns.
void listingParseAnd(benchmark::State& state, Pass pass, ReplyShape shape)
{
    const QByteArray body = reply(state, shape);
    SoapClient soap;
    for (auto _ : state) {
        takeReply(soap, body);
        benchmark::DoNotOptimize(pass(soap));
    }
    reportTimePerCampaign(state, int(state.range(0)));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * body.size());
}

// Taking the reply in alone: reading it into the client's tree, with its checks.
void listingTakeReply(benchmark::State& state, ReplyShape shape)
{
    const QByteArray body = reply(state, shape);
    SoapClient soap;
    for (auto _ : state) {
        takeReply(soap, body);
    }
    reportTimePerCampaign(state, int(state.range(0)));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * body.size());
}

// The pass alone, on a reply taken in once, to tell its share from the reading's.
void listingOnly(benchmark::State& state, Pass pass, ReplyShape shape)
{
    SoapClient soap;
    takeReply(soap, reply(state, shape));
    for (auto _ : state) {
        benchmark::DoNotOptimize(pass(soap));
    }
    reportTimePerCampaign(state, int(state.range(0)));
}

void atEachSize(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(1'000)->Arg(10'000)->Arg(50'000)->Unit(benchmark::kMillisecond);
}

}  // namespace

const bool registered = [] {
    registerInEachShape("listingParseAnd/Select", atEachSize, listingParseAnd, Pass(selectListing));
    registerInEachShape("listingParseAnd/Read", atEachSize, listingParseAnd, Pass(readListing));
    registerInEachShape("listingTakeReply", atEachSize, listingTakeReply);
    registerInEachShape("listingOnly/Select", atEachSize, listingOnly, Pass(selectListing));
    registerInEachShape("listingOnly/Read", atEachSize, listingOnly, Pass(readListing));
    return true;
}();
