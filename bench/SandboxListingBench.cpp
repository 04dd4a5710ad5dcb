// How long the sandbox takes to answer a listing, from the request envelope to the reply envelope
// (no TLS, no network), for growing numbers of campaigns.

#include "CampaignService.h"
#include "CampaignStore.h"
#include "SampleCampaigns.h"

#include <benchmark/benchmark.h>

namespace {

const Account account{"bench@example.com", std::nullopt, "bench-password", "bench-token"};

const std::string listingRequest =
    "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Header>"
    "<email>bench@example.com</email><clientEmail></clientEmail><password>bench-password</password>"
    "<useragent>bench</useragent><token>bench-token</token></soap:Header><soap:Body>"
    "<getAllAdWordsCampaigns xmlns=\"https://127.0.0.1/api/adwords/v4\"><dummy>1</dummy>"
    "</getAllAdWordsCampaigns></soap:Body></soap:Envelope>";

void listingReply(benchmark::State& state)
{
    CampaignStore store(syntheticCampaigns(int(state.range(0))));
    const CampaignService service(store, account, "https://127.0.0.1/api/adwords/v4");
    std::size_t bytes = 0;
    for (auto _ : state) {
        const CampaignService::Reply reply = service.handle(listingRequest);
        if (reply.httpStatus != 200) {
            state.SkipWithError("the listing was refused");
            break;
        }
        bytes = reply.envelope.size();
        benchmark::DoNotOptimize(reply.envelope.data());
    }
    state.counters["reply_bytes"] = double(bytes);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
}

}  // namespace

BENCHMARK(listingReply)->Arg(1'000)->Arg(10'000)->Arg(50'000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
