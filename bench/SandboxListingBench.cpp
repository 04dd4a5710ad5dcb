// How long the sandbox takes to answer a listing, from the request envelope to the reply envelope
// (no TLS, no network), for growing numbers of campaigns: on one thread whose memory is warm, and on a
// fresh thread each time, as a server thread may be, where the reply's pages are new to the process.

#include "CampaignService.h"
#include "CampaignStore.h"
#include "SampleCampaigns.h"
#include "SandboxListingRequest.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

namespace {

// One listing; its size in bytes, 0 when it was refused.
std::size_t answerListing(const CampaignService& service)
{
    const CampaignService::Reply reply = service.handle(benchListingRequest);
    benchmark::DoNotOptimize(reply.envelope.data());
    return reply.httpStatus == 200 ? reply.envelope.size() : 0;
}

void report(benchmark::State& state, std::size_t bytes)
{
    if (bytes == 0) {
        state.SkipWithError("the listing was refused");
    }
    state.counters["reply_bytes"] = double(bytes);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
}

void listingReply(benchmark::State& state)
{
    CampaignStore store(syntheticCampaigns(int(state.range(0))));
    const CampaignService service(store, benchAccount, "https://127.0.0.1/api/adwords/v4");
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = answerListing(service);
    }
    report(state, bytes);
}

void listingReplyOnFreshThread(benchmark::State& state)
{
    CampaignStore store(syntheticCampaigns(int(state.range(0))));
    const CampaignService service(store, benchAccount, "https://127.0.0.1/api/adwords/v4");
    std::size_t bytes = 0;
    for (auto _ : state) {
        double seconds = 0;
        std::thread([&] {
            const auto start = std::chrono::steady_clock::now();
            bytes = answerListing(service);
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }).join();
        state.SetIterationTime(seconds);
    }
    report(state, bytes);
}

}  // namespace

BENCHMARK(listingReply)->Arg(1'000)->Arg(10'000)->Arg(50'000)->Unit(benchmark::kMillisecond);
BENCHMARK(listingReplyOnFreshThread)->Arg(50'000)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
