#include "CampaignService.h"

#include "CampaignDay.h"
#include "CampaignElements.h"
#include "ServiceFault.h"
#include "SoapReply.h"
#include "SoapRequest.h"
#include "Utf8Text.h"
#include "XmlElements.h"

#include <new>

namespace {

std::int64_t readDayNumber(const SoapRequest& request, const char* parameter)
{
    const std::string text = request.parameterText(parameter);
    const auto day = dayNumber(text);
    if (!day) {
        throw ServiceFault::client(std::string("getCampaignStats: ") + parameter
                                   + " must be a day written YYYY-MM-DD");
    }
    return *day;
}

// inPST picks the time zone in which days are counted. The figures are made up per calendar day, so
// it changes nothing here; it is checked all the same.
void checkFlag(const SoapRequest& request, const char* parameter)
{
    std::string text = request.parameterText(parameter);
    for (char& c : text) {
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    if (text != "true" && text != "false" && text != "1" && text != "0") {
        throw ServiceFault::client(std::string("getCampaignStats: ") + parameter + " must be true or false");
    }
}

}  // namespace

CampaignService::CampaignService(CampaignStore& store, const Account& account, std::string serviceNamespace)
    : m_store(store)
    , m_account(account)
    , m_namespace(std::move(serviceNamespace))
{
}

CampaignService::Reply CampaignService::handle(std::string_view requestEnvelope) const
{
    try {
        const SoapRequest request(requestEnvelope);
        m_account.check(request.header());
        return {200, reply(request)};
    } catch (const ServiceFault& fault) {
        return {500, faultEnvelope(fault)};
    } catch (const std::bad_alloc&) {
        return {500, faultEnvelope(ServiceFault::server("the service is out of memory"))};
    } catch (const std::exception& error) {
        return {500, faultEnvelope(ServiceFault::server(std::string("internal error: ") + error.what()))};
    }
}

std::string CampaignService::reply(const SoapRequest& request) const
{
    using Operation = void (CampaignService::*)(const SoapRequest&, SoapReply&) const;
    static constexpr struct {
        std::string_view name;
        Operation operation;
    } operations[] = {
        {"getAllAdWordsCampaigns", &CampaignService::getAllAdWordsCampaigns},
        {"getOptimizeAdServing", &CampaignService::getOptimizeAdServing},
        {"getCampaignStats", &CampaignService::getCampaignStats},
        {"updateCampaign", &CampaignService::updateCampaign},
        {"addCampaign", &CampaignService::addCampaign},
    };
    for (const auto& [name, operation] : operations) {
        if (request.operationName() == name) {
            SoapReply reply(std::string(name) + "Response", m_namespace);
            (this->*operation)(request, reply);
            return reply.finish();
        }
    }
    throw ServiceFault::client("unknown operation " + shownText(request.operationName(), 60)
                               + "; the service has getAllAdWordsCampaigns, getOptimizeAdServing, "
                                 "getCampaignStats, updateCampaign and addCampaign");
}

// The parameter is required but carries nothing.
void CampaignService::getAllAdWordsCampaigns(const SoapRequest& request, SoapReply& reply) const
{
    request.parameter("dummy");
    reply.reserve(m_store.size() * 450);  // about the size of a campaign's element
    XmlWriter& response = reply.response();
    m_store.forEach(
        [&](const Campaign& campaign) { writeCampaign(response, "getAllAdWordsCampaignsReturn", campaign); });
}

void CampaignService::getOptimizeAdServing(const SoapRequest& request, SoapReply& reply) const
{
    const Campaign campaign = m_store.find(readCampaignId(request.parameterText("id"), "id"));
    reply.response().element("getOptimizeAdServingReturn", campaign.optimizeAdServing ? "true" : "false");
}

void CampaignService::getCampaignStats(const SoapRequest& request, SoapReply& reply) const
{
    std::vector<std::int64_t> ids;
    for (const pugi::xml_node& parameter : request.parameters("campaignIds")) {
        ids.push_back(m_store.find(readCampaignId(elementText(parameter), "campaignIds")).id);
    }
    const std::int64_t firstDay = readDayNumber(request, "startDay");
    const std::int64_t lastDay = readDayNumber(request, "endDay");
    checkFlag(request, "inPST");
    if (lastDay < firstDay) {
        throw ServiceFault::client("getCampaignStats: endDay is before startDay");
    }
    if (lastDay - firstDay + 1 > maxStatsDays) {
        throw ServiceFault::client("getCampaignStats: at most " + std::to_string(maxStatsDays)
                                   + " days at a time");
    }
    for (const std::int64_t id : ids) {
        writeStats(reply.response(), "getCampaignStatsReturn", campaignStats(id, firstDay, lastDay));
    }
}

void CampaignService::updateCampaign(const SoapRequest& request, SoapReply&) const
{
    m_store.update(readCampaignChanges(request.parameter("campaign")));
}

void CampaignService::addCampaign(const SoapRequest& request, SoapReply& reply) const
{
    writeCampaign(reply.response(), "addCampaignReturn",
                  m_store.add(readCampaignChanges(request.parameter("campaign"))));
}
