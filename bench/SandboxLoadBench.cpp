// The sandbox serving many keep-alive HTTPS clients at once over loopback, each sending 300 mixed
// requests (see MixedLoad): requests per second, and each request's time to its whole reply, at the
// 50th and 99th percentiles and at most. A request that waits for its connection to be taken up shows
// in the tail.

#include "MixedLoad.h"
#include "SampleCampaigns.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

namespace {

// The nearest-rank percentile: the smallest of the sorted values that `share` of them are at or below.
double percentile(const std::vector<double>& sorted, double share)
{
    const auto rank = std::size_t(std::max(1.0, std::ceil(share * double(sorted.size()))));
    return sorted[std::min(rank, sorted.size()) - 1];
}

void mixedLoad(benchmark::State& state)
{
    MixedLoad load;
    load.clients = int(state.range(0));
    load.requestsPerClient = 300;
    // Long enough that a connection left waiting shows in the figures rather than as a failure.
    load.connectTimeout = std::chrono::seconds(30);
    load.replyTimeout = std::chrono::seconds(30);
    std::vector<double> latencies;
    int failures = 0;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SandboxConfig config = RunningSandbox::defaultConfig();
        config.campaigns = syntheticCampaigns(200);
        RunningSandbox sandbox(config);
        state.ResumeTiming();
        const LoadRun run = runMixedLoad(sandbox, load);
        seconds += run.seconds;
        for (const LoadClientRun& client : run.clients) {
            failures += client.failures;
            latencies.insert(latencies.end(), client.latencyMs.begin(), client.latencyMs.end());
        }
        state.SetIterationTime(run.seconds);
    }
    std::sort(latencies.begin(), latencies.end());
    state.counters["req_per_s"] = double(latencies.size()) / seconds;
    state.counters["p50_ms"] = percentile(latencies, 0.50);
    state.counters["p99_ms"] = percentile(latencies, 0.99);
    state.counters["max_ms"] = latencies.back();
    state.counters["failed"] = failures;
}

}  // namespace

BENCHMARK(mixedLoad)->ArgName("clients")->Arg(8)->Arg(32)->Arg(64)->Iterations(1)->UseManualTime()->Unit(
    benchmark::kSecond);

BENCHMARK_MAIN();
