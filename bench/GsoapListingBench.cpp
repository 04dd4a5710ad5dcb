// What the sandbox's reply shape costs a gSOAP client: a listing of 10,000 and 20,000 campaigns through the
// client that wsdl2h and soapcpp2 generate from the description (tests/gsoap), over loopback TLS, with the
// sandbox's reply as it is (each campaign's elements under a prefix of its own, ns1 ... nsN, as the service
// wrote them) and with the same reply under one prefix, declared once. Each call is timed from the request to
// the last campaign read.

#include "CampaignService.h"
#include "CampaignStore.h"
#include "SampleCampaigns.h"
#include "SandboxListingRequest.h"
#include "ServiceDescription.h"
#include "TestHttpsServer.h"

#include "CampaignServiceSoapBinding.nsmap"
#include "soapCampaignServiceSoapBindingProxy.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>
#include <regex>

namespace {

std::string sandboxListing(int campaigns)
{
    CampaignStore store(syntheticCampaigns(campaigns));
    const CampaignService service(store, benchAccount, serviceNamespace);
    return service.handle(benchListingRequest).envelope;
}

// The same reply with every element of the service's namespace under ns1, declared on the response element.
std::string underOnePrefix(const std::string& reply)
{
    const std::regex declaration(R"( xmlns:ns[0-9]+="[^"]*")");
    const std::regex prefix(R"((</?)ns[0-9]+:)");
    std::string text = std::regex_replace(std::regex_replace(reply, declaration, ""), prefix, "$1ns1:");
    const std::string response = "<getAllAdWordsCampaignsResponse xmlns=\"\"";
    text.insert(text.find(response) + response.size(),
                std::string(" xmlns:ns1=\"") + serviceNamespace + "\"");
    return text;
}

void listing(benchmark::State& state, bool onePrefix)
{
    const int campaigns = int(state.range(0));
    TestHttpsServer server;
    const std::string reply =
        onePrefix ? underOnePrefix(sandboxListing(campaigns)) : sandboxListing(campaigns);
    server.setDefaultReply({200, "text/xml; charset=utf-8", reply});
    QTemporaryDir folder;
    const std::string caFile = folder.filePath(QStringLiteral("ca.pem")).toStdString();
    std::ofstream(caFile) << server.caPem();
    const std::string endpoint = server.baseUrl().toStdString() + "/api/adwords/v4/CampaignService";

    CampaignServiceSoapBindingProxy proxy(SOAP_C_UTFSTRING);
    proxy.soap_endpoint = endpoint.c_str();
    soap_ssl_client_context(proxy.soap, SOAP_SSL_DEFAULT, nullptr, nullptr, caFile.c_str(), nullptr, nullptr);
    std::size_t read = 0;
    for (auto _ : state) {
        _ns1__getAllAdWordsCampaigns request;
        request.dummy = 1;
        getAllAdWordsCampaignsResponse response;
        if (proxy.getAllAdWordsCampaigns(&request, response) != SOAP_OK) {
            break;
        }
        read = response.ns1__getAllAdWordsCampaignsReturn.size();
        proxy.destroy();
    }
    if (read != std::size_t(campaigns)) {
        state.SkipWithError("the listing failed, or did not read every campaign");
    }
    state.counters["reply_bytes"] = double(reply.size());
}

void listingAsTheSandboxWritesIt(benchmark::State& state)
{
    listing(state, false);
}

void listingUnderOnePrefix(benchmark::State& state)
{
    listing(state, true);
}

}  // namespace

BENCHMARK(listingAsTheSandboxWritesIt)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(listingUnderOnePrefix)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
