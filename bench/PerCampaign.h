#pragma once

#include <benchmark/benchmark.h>

// Reports the time per campaign of a benchmark that handles `campaigns` campaigns per iteration.
inline void reportTimePerCampaign(benchmark::State& state, int campaigns)
{
    state.counters["per_campaign"] = benchmark::Counter(
        double(campaigns), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
