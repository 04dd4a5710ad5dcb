#pragma once

#include "AccountCheck.h"
#include "CampaignStore.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

class SoapReply;
class SoapRequest;

// The campaign service's five operations on one store, for one account. handle() takes a request
// envelope and gives the reply envelope (see SoapReply.h for its shape); it never throws.
//
//   getAllAdWordsCampaigns(dummy)       every campaign, one getAllAdWordsCampaignsReturn each
//   getOptimizeAdServing(id)            getOptimizeAdServingReturn: "true" or "false"
//   getCampaignStats(campaignIds..., startDay, endDay, inPST)
//                                       one getCampaignStatsReturn per id, both days included
//   updateCampaign(campaign)            changes the campaign that the fragment's id names
//   addCampaign(campaign)               a new campaign; addCampaignReturn holds it with its id
//
// Parameters are matched by name, then by position (SoapRequest.h), so getOptimizeAdServing answers
// "campaignId", the name that earlier descriptions gave its parameter, as well. Every request must pass
// the AccountCheck first. A refused request is a SOAP Fault with HTTP status 500 and changes nothing.
class CampaignService {
public:
    struct Reply {
        int httpStatus = 200;
        std::string envelope;
        std::string operation;  // as the request named it; empty when the body could not be read
    };

    // `serviceNamespace` qualifies the elements of the replies.
    CampaignService(CampaignStore& store, const Account& account, std::string serviceNamespace);

    Reply handle(std::string_view requestEnvelope) const;

private:
    // Each works out its answer and only then starts the reply, with how many operations it performed.
    void answer(SoapRequest& request, SoapReply& reply) const;
    void getAllAdWordsCampaigns(const SoapRequest& request, SoapReply& reply) const;
    void getOptimizeAdServing(const SoapRequest& request, SoapReply& reply) const;
    void getCampaignStats(const SoapRequest& request, SoapReply& reply) const;
    void updateCampaign(const SoapRequest& request, SoapReply& reply) const;
    void addCampaign(const SoapRequest& request, SoapReply& reply) const;

    // 32 hexadecimal digits, different for every request of a run and from run to run.
    std::string nextRequestId() const;

    CampaignStore& m_store;
    AccountCheck m_account;
    std::string m_namespace;
    std::uint64_t m_runId;
    mutable std::atomic<std::uint64_t> m_requests{0};
};
