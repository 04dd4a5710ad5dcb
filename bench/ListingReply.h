#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <utility>

// The two shapes a listing reply comes in: all on one line without a SOAP header; and as the service
// itself writes it (and the sandbox too): indented, with the SOAP header's usage elements, each campaign in
// a namespace of its own (ns1, ns2, ...) whose prefix its elements carry, the elements in alphabetical
// order, and unset targeting given as xsi:nil.
enum class ReplyShape { OneLine, Indented };

// A listing reply envelope for `campaigns` campaigns, as the reply to getAllAdWordsCampaigns: each campaign
// with its eight fields (the targeting ones with child elements; in the indented shape every fifth
// campaign's geo targeting unset) and one further element that the listing does not read.
std::string listingReply(int campaigns, ReplyShape shape = ReplyShape::OneLine);

// Registers the benchmark `run` once for each shape, as "name/OneLine" and "name/Indented", with `arguments`
// and then the shape; `apply` sets each up.
template <class Run, class... Arguments>
void registerInEachShape(const std::string& name, void (*apply)(benchmark::internal::Benchmark*), Run run,
                         Arguments... arguments)
{
    for (const auto& [shape, label] :
         {std::pair{ReplyShape::OneLine, "/OneLine"}, std::pair{ReplyShape::Indented, "/Indented"}}) {
        apply(benchmark::RegisterBenchmark((name + label).c_str(), run, arguments..., shape));
    }
}
