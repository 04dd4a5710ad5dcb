#include "RecordingGsoapService.h"

#include "CampaignDay.h"
#include "CampaignStats.h"
#include "TlsIdentity.h"

#include "CampaignServiceSoapBinding.nsmap"
#include "soapCampaignServiceSoapBindingService.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <stdexcept>

struct RecordingGsoapService::Context {
    CampaignServiceSoapBindingService service{SOAP_C_UTFSTRING};
};

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

RecordingGsoapService& recorder(soap* context)
{
    return *static_cast<RecordingGsoapService*>(context->user);
}

// The five elements in the order the window sends them; those that the request lacked left out.
Fields headerOf(const soap* context)
{
    Fields fields;
    if (const SOAP_ENV__Header* header = context->header) {
        for (const auto& [name, value] :
             {std::pair{"email", header->email}, std::pair{"clientEmail", header->clientEmail},
              std::pair{"password", header->password}, std::pair{"useragent", header->useragent},
              std::pair{"token", header->token}}) {
            if (value) {
                fields.emplace_back(name, *value);
            }
        }
    }
    return fields;
}

void add(Fields& fields, const std::string& name, const std::string* value)
{
    if (value) {
        fields.emplace_back(name, *value);
    }
}

Fields campaignFields(soap* context, const CampaignFragment* campaign)
{
    Fields fields;
    if (!campaign) {
        return fields;
    }
    if (campaign->id) {
        fields.emplace_back("campaign/id", std::to_string(*campaign->id));
    }
    add(fields, "campaign/name", campaign->name);
    if (campaign->status) {
        fields.emplace_back("campaign/status", soap_ns1__CampaignStatus2s(context, *campaign->status));
    }
    add(fields, "campaign/startDay", campaign->startDay);
    add(fields, "campaign/endDay", campaign->endDay);
    if (campaign->dailyBudget) {
        fields.emplace_back("campaign/dailyBudget", std::to_string(*campaign->dailyBudget));
    }
    if (campaign->languageTargeting) {
        fields.emplace_back("campaign/languageTargeting", "");
        for (const std::string& language : campaign->languageTargeting->languages) {
            fields.emplace_back("campaign/languageTargeting/languages", language);
        }
    }
    if (campaign->geoTargeting) {
        fields.emplace_back("campaign/geoTargeting", "");
        for (const auto& entry : campaign->geoTargeting->__union_GeoTargetFragment) {
            const auto& value = entry.union_GeoTargetFragment;
            switch (entry.__union_GeoTargetFragment) {
            case SOAP_UNION_union_GeoTargetFragment_cities:
                add(fields, "campaign/geoTargeting/cities", value.cities);
                break;
            case SOAP_UNION_union_GeoTargetFragment_countries:
                add(fields, "campaign/geoTargeting/countries", value.countries);
                break;
            case SOAP_UNION_union_GeoTargetFragment_metros:
                add(fields, "campaign/geoTargeting/metros", value.metros);
                break;
            case SOAP_UNION_union_GeoTargetFragment_regions:
                add(fields, "campaign/geoTargeting/regions", value.regions);
                break;
            }
        }
    }
    return fields;
}

std::string* dayOrNil(soap* context, const std::string& day)
{
    if (day.empty()) {
        return nullptr;
    }
    std::string* text = soap_new_std__string(context);
    *text = day + std::string(accountZoneOffset);
    return text;
}

// A campaign of the reply: days with the account's offset, empty targeting nil, as the sandbox writes them.
ns1__Campaign* replyCampaign(soap* context, const Campaign& campaign)
{
    auto* reply = soap_new_ns1__Campaign(context);
    reply->id = campaign.id;
    reply->name = campaign.name;
    soap_s2ns1__CampaignStatus(context, campaign.status.c_str(), &reply->status);
    reply->startDay = dayOrNil(context, campaign.startDay);
    reply->endDay = dayOrNil(context, campaign.endDay);
    reply->dailyBudget = campaign.dailyBudget;
    reply->enableSeparateContentBids = false;
    if (!campaign.languageTargeting.empty()) {
        reply->languageTargeting = soap_new_ns1__LanguageTarget(context);
        for (const TargetingEntry& entry : campaign.languageTargeting) {
            reply->languageTargeting->languages.push_back(entry.value);
        }
    }
    if (!campaign.geoTargeting.empty()) {
        reply->geoTargeting = soap_new_ns1__GeoTarget(context);
        ns1__GeoTarget& geo = *reply->geoTargeting;
        for (const TargetingEntry& entry : campaign.geoTargeting) {
            auto& kind = entry.element == "cities"      ? geo.cities
                         : entry.element == "countries" ? geo.countries
                         : entry.element == "metros"    ? geo.metros
                                                        : geo.regions;
            kind.push_back(entry.value);
        }
    }
    return reply;
}

const Campaign* findCampaign(const std::vector<Campaign>& campaigns, std::int64_t id)
{
    for (const Campaign& campaign : campaigns) {
        if (campaign.id == id) {
            return &campaign;
        }
    }
    return nullptr;
}

}  // namespace

RecordingGsoapService::RecordingGsoapService(std::vector<Campaign> campaigns)
    : m_context(std::make_unique<Context>())
    , m_campaigns(std::move(campaigns))
{
    const TlsIdentity identity = makeLoopbackTlsIdentity();
    m_caPem = identity.caPem;
    CampaignServiceSoapBindingService& service = m_context->service;
    service.soap->user = this;
    // gSOAP's TLS context without a key file: the identity goes in from memory, never to a file.
    if (soap_ssl_server_context(service.soap, SOAP_SSL_DEFAULT, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr)
            != SOAP_OK
        || !service.soap->ctx || !useTlsIdentity(*service.soap->ctx, identity)
        || !soap_valid_socket(service.bind("127.0.0.1", 0, 16))) {
        throw std::runtime_error("the gSOAP service cannot serve: " + std::to_string(service.soap->error));
    }
    sockaddr_in address{};
    socklen_t length = sizeof address;
    getsockname(service.soap->master, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    // Negative: microseconds; the thread looks at m_stopping this often.
    service.soap->accept_timeout = -50000;
    // Seconds: a client that stops sending or reading cannot hold the thread for long.
    service.soap->recv_timeout = service.soap->send_timeout = 10;
    m_thread = std::thread([this] { serve(); });
}

RecordingGsoapService::~RecordingGsoapService()
{
    m_stopping = true;
    m_thread.join();
}

std::vector<RecordingGsoapService::Call> RecordingGsoapService::calls() const
{
    const std::lock_guard lock(m_mutex);
    return m_calls;
}

void RecordingGsoapService::record(Call call)
{
    const std::lock_guard lock(m_mutex);
    m_calls.push_back(std::move(call));
}

void RecordingGsoapService::serve()
{
    CampaignServiceSoapBindingService& service = m_context->service;
    while (!m_stopping) {
        if (soap_valid_socket(service.accept()) && service.ssl_accept() == SOAP_OK) {
            service.serve();
        }
        service.destroy();  // what the request and its reply took
    }
}

// The operations of the generated service, as a gSOAP user writes them.

int CampaignServiceSoapBindingService::getAllAdWordsCampaigns(_ns1__getAllAdWordsCampaigns* request,
                                                              getAllAdWordsCampaignsResponse& response)
{
    RecordingGsoapService& service = recorder(soap);
    service.record({"getAllAdWordsCampaigns", headerOf(soap), {{"dummy", std::to_string(request->dummy)}}});
    for (const Campaign& campaign : service.campaigns()) {
        response.ns1__getAllAdWordsCampaignsReturn.push_back(replyCampaign(soap, campaign));
    }
    return SOAP_OK;
}

int CampaignServiceSoapBindingService::getOptimizeAdServing(_ns1__getOptimizeAdServing* request,
                                                            getOptimizeAdServingResponse& response)
{
    RecordingGsoapService& service = recorder(soap);
    service.record({"getOptimizeAdServing", headerOf(soap), {{"id", std::to_string(request->id)}}});
    const Campaign* campaign = findCampaign(service.campaigns(), request->id);
    if (!campaign) {
        const std::string message = "there is no campaign with id " + std::to_string(request->id);
        return soap_senderfault(soap_strdup(soap, message.c_str()), nullptr);
    }
    response.ns1__getOptimizeAdServingReturn = campaign->optimizeAdServing;
    return SOAP_OK;
}

int CampaignServiceSoapBindingService::getCampaignStats(_ns1__getCampaignStats* request,
                                                        getCampaignStatsResponse& response)
{
    Fields fields;
    for (const LONG64 id : request->campaignIds) {
        fields.emplace_back("campaignIds", std::to_string(id));
    }
    fields.insert(fields.end(), {{"startDay", request->startDay},
                                 {"endDay", request->endDay},
                                 {"inPST", request->inPST ? "true" : "false"}});
    recorder(soap).record({"getCampaignStats", headerOf(soap), fields});
    const auto firstDay = dayNumber(request->startDay);
    const auto lastDay = dayNumber(request->endDay);
    if (!firstDay || !lastDay || *lastDay < *firstDay) {
        return soap_senderfault("startDay and endDay must be days, the end not before the start", nullptr);
    }
    for (const LONG64 id : request->campaignIds) {
        const CampaignStats stats = campaignStats(id, *firstDay, *lastDay);
        auto* record = soap_new_ns1__StatsRecord(soap);
        record->id = stats.id;
        record->impressions = stats.impressions;
        record->clicks = stats.clicks;
        record->conversions = stats.conversions;
        record->cost = stats.cost;
        record->averagePosition = stats.averagePosition;
        record->conversionRate = stats.conversionRate;
        response.ns1__getCampaignStatsReturn.push_back(record);
    }
    return SOAP_OK;
}

int CampaignServiceSoapBindingService::updateCampaign(ns1__CampaignParameter* request,
                                                      updateCampaignResponse&)
{
    recorder(soap).record({"updateCampaign", headerOf(soap), campaignFields(soap, request->campaign)});
    return SOAP_OK;
}

int CampaignServiceSoapBindingService::addCampaign(ns1__CampaignParameter* request,
                                                   addCampaignResponse& response)
{
    RecordingGsoapService& service = recorder(soap);
    service.record({"addCampaign", headerOf(soap), campaignFields(soap, request->campaign)});
    Campaign added;
    added.id = service.campaigns().back().id + 1;
    if (const CampaignFragment* campaign = request->campaign) {
        added.name = campaign->name ? *campaign->name : "";
        added.status = campaign->status ? soap_ns1__CampaignStatus2s(soap, *campaign->status) : "";
        added.dailyBudget = campaign->dailyBudget ? *campaign->dailyBudget : 0;
    }
    response.ns1__addCampaignReturn = replyCampaign(soap, added);
    return SOAP_OK;
}
