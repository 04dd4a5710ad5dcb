#include "CampaignService.h"

#include "CampaignDay.h"
#include "CampaignElements.h"
#include "ServiceFault.h"
#include "SoapReply.h"
#include "SoapRequest.h"
#include "Utf8Text.h"
#include "XmlElements.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <new>
#include <random>

namespace {

using Clock = std::chrono::steady_clock;

std::int64_t readDayNumber(const SoapRequest& request, const char* parameter)
{
    // The text is kept beside the parsed day because the fault quotes what was sent. The
    // parameter's name goes into the message, so startDay and endDay can share this check.
    const std::string text = request.parameterText(parameter);
    const auto day = dayNumber(text);
    if (!day) {
        throw ServiceFault(Faults::NotDay,
                           std::string("getCampaignStats: ") + parameter
                               + " must be a day written YYYY-MM-DD (an offset such as -08:00 may follow)",
                           shownText(text, 40));
    }
    return *day;
}

// inPST as xsd:boolean writes it, in any letter case: true, false, 1 or 0. It picks the time zone in
// which days are counted; the figures are made up per calendar day, so it changes nothing here, but it
// is checked all the same.
void checkInPst(const SoapRequest& request)
{
    const std::string sent = request.parameterText("inPST");
    // Only this copy is lowered; the fault shows the flag as it was sent.
    std::string text = sent;
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which bytes outside ASCII have where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (text != "true" && text != "false" && text != "1" && text != "0") {
        throw ServiceFault(Faults::NotFlag, "getCampaignStats: inPST must be true or false",
                           shownText(sent, 40));
    }
}

std::uint64_t randomRunId()
{
    // Two 32-bit draws make the 64 bits. The first is widened before the shift, since shifting a
    // 32-bit value by 32 is undefined.
    std::random_device device;
    return std::uint64_t(device()) << 32 | device();
}

}  // namespace

// The store is held by reference, so it must outlive the service. The run id is drawn once here
// and starts every request id of this object.
CampaignService::CampaignService(CampaignStore& store, const Account& account, std::string serviceNamespace)
    : m_store(store)
    , m_account(account)
    , m_namespace(std::move(serviceNamespace))
    , m_runId(randomRunId())
{
}

CampaignService::Reply CampaignService::handle(std::string_view requestEnvelope) const
{
    // Taken before parsing, so that the time handed to the reply counts the parsing too.
    const Clock::time_point received = Clock::now();
    const std::string requestId = nextRequestId();
    // Declared outside the try block so that a refusal can still report it. It stays empty when
    // the envelope cannot be parsed.
    std::string operation;
    // Success and refusal use the same request id and arrival time, whichever way the request
    // ends.
    const auto refused = [&](const ServiceFault& fault) {
        // A fresh reply: a refused operation may have begun its own.
        SoapReply reply(m_namespace, requestId, received);
        reply.writeFault(fault);
        return Reply{500, reply.finish(), operation};
    };
    try {
        SoapRequest request(requestEnvelope);
        // Noted before the account check, so that a request with wrong credentials still gives its
        // operation's name to the caller.
        operation = request.operationName();
        // This must come before answer(): a request that fails here neither reads nor changes the
        // store.
        m_account.check(request.header());
        SoapReply reply(m_namespace, requestId, received);
        answer(request, reply);
        return {200, reply.finish(), operation};
    } catch (const ServiceFault& fault) {
        return refused(fault);
    } catch (const std::bad_alloc&) {
        // std::bad_alloc derives from std::exception, so its handler has to stand before the
        // general one to be reached.
        return refused(ServiceFault(Faults::InternalError, "the service is out of memory", ""));
    } catch (const std::exception& error) {
        return refused(
            ServiceFault(Faults::InternalError, std::string("internal error: ") + error.what(), ""));
    }
}

void CampaignService::answer(SoapRequest& request, SoapReply& reply) const
{
    using Operation = void (CampaignService::*)(const SoapRequest&, SoapReply&) const;
    // The parameters in the order of the service's description, for matching by position.
    static const struct {
        std::string_view name;
        std::vector<std::string_view> parameters;
        Operation operation;
    } operations[] = {
        {"getAllAdWordsCampaigns", {"dummy"}, &CampaignService::getAllAdWordsCampaigns},
        {"getOptimizeAdServing", {"id"}, &CampaignService::getOptimizeAdServing},
        {"getCampaignStats",
         {"campaignIds", "startDay", "endDay", "inPST"},
         &CampaignService::getCampaignStats},
        {"updateCampaign", {"campaign"}, &CampaignService::updateCampaign},
        {"addCampaign", {"campaign"}, &CampaignService::addCampaign},
    };
    for (const auto& [name, parameters, operation] : operations) {
        if (request.operationName() == name) {
            request.declareParameters(parameters);
            (this->*operation)(request, reply);
            return;
        }
    }
    throw ServiceFault(Faults::UnknownOperation,
                       "unknown operation " + shownText(request.operationName(), 60)
                           + "; the service has getAllAdWordsCampaigns, getOptimizeAdServing, "
                             "getCampaignStats, updateCampaign and addCampaign",
                       shownText(request.operationName(), 60));
}

std::string CampaignService::nextRequestId() const
{
    // Two numbers of 16 digits each and the terminating zero.
    char text[33];
    // The increment is atomic, so requests on different threads get different numbers, the first
    // being 1. A run id of 0xab would give 00000000000000ab0000000000000001 for it.
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(m_runId),
                  static_cast<unsigned long long>(++m_requests));
    return text;
}

// The parameter is required but carries nothing.
void CampaignService::getAllAdWordsCampaigns(const SoapRequest& request, SoapReply& reply) const
{
    request.parameter("dummy");
    // The lambda runs under the store's shared lock, so the count and the elements describe the
    // same list. Changes wait until the last campaign is written.
    m_store.read([&](const std::vector<Campaign>& campaigns) {
        reply.reserve(campaigns.size() * 900);  // about the size of a campaign's element
        XmlWriter& xml = reply.startResponse("getAllAdWordsCampaigns", std::int64_t(campaigns.size()));
        for (const Campaign& campaign : campaigns) {
            writeCampaign(xml, "getAllAdWordsCampaignsReturn", m_namespace, campaign);
        }
    });
}

void CampaignService::getOptimizeAdServing(const SoapRequest& request, SoapReply& reply) const
{
    const Campaign campaign = m_store.find(readCampaignId(request.parameterText("id"), "id"));
    XmlWriter& xml = reply.startResponse("getOptimizeAdServing", 1);
    xml.startWithPrefix("getOptimizeAdServingReturn", m_namespace);
    xml.text(campaign.optimizeAdServing ? "true" : "false");
}

void CampaignService::getCampaignStats(const SoapRequest& request, SoapReply& reply) const
{
    std::vector<std::int64_t> ids;
    for (const pugi::xml_node& parameter : request.parameters("campaignIds")) {
        // The lookup is there to refuse an unknown id; of the campaign only the id is kept. An id
        // sent twice stays in the list twice and is answered twice.
        ids.push_back(m_store.find(readCampaignId(elementText(parameter), "campaignIds")).id);
    }
    const std::int64_t firstDay = readDayNumber(request, "startDay");
    const std::int64_t lastDay = readDayNumber(request, "endDay");
    checkInPst(request);
    // The same day for both is allowed and means one day. Refusing the reverse order first keeps
    // the day count below at 1 or more.
    if (lastDay < firstDay) {
        throw ServiceFault(Faults::EndBeforeStart, "getCampaignStats: endDay is before startDay",
                           shownText(request.parameterText("endDay"), 40));
    }
    // Both ends count, hence the + 1: day numbers 10 to 12 are 3 days. A range of exactly
    // maxStatsDays passes.
    if (lastDay - firstDay + 1 > maxStatsDays) {
        throw ServiceFault(Faults::TooManyDays,
                           "getCampaignStats: at most " + std::to_string(maxStatsDays) + " days at a time",
                           std::to_string(lastDay - firstDay + 1));
    }
    XmlWriter& xml = reply.startResponse("getCampaignStats", std::int64_t(ids.size()));
    for (const std::int64_t id : ids) {
        writeStats(xml, "getCampaignStatsReturn", m_namespace, campaignStats(id, firstDay, lastDay));
    }
}

void CampaignService::updateCampaign(const SoapRequest& request, SoapReply& reply) const
{
    // The updated campaign that the store returns is not used: the reply is just the started
    // response. A refused change throws before that.
    m_store.update(readCampaignChanges(request.parameter("campaign")));
    reply.startResponse("updateCampaign", 1);
}

void CampaignService::addCampaign(const SoapRequest& request, SoapReply& reply) const
{
    // The store's copy is written, not the request's fragment, so the reply shows the new id and
    // the defaults of whatever was left out.
    const Campaign added = m_store.add(readCampaignChanges(request.parameter("campaign")));
    writeCampaign(reply.startResponse("addCampaign", 1), "addCampaignReturn", m_namespace, added);
}
