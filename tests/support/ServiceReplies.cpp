/*
 * Builds reply markup by joining strings; nothing is escaped, so callers pass text that is already
 * valid XML. Only listing() adds the SOAP envelope, while the flag and statistics replies still
 * need one around them.
 */
#include "ServiceReplies.h"

#include "TestHttpsServer.h"

namespace {

// Indexed by a text's position in campaign(), so this order must stay that of the rows, and a row
// may hold at most eight texts.
const char* const elementNames[] = {
    "id", "name", "status", "startDay", "endDay", "dailyBudget", "languageTargeting", "geoTargeting"};

}  // namespace

std::string campaign(const QStringList& texts, const std::string& element)
{
    std::string xml = "<" + element + ">";
    for (int field = 0; field < texts.size(); ++field) {
        // A null text drops the element, while an empty but non-null one still writes an empty
        // element.
        if (!texts[field].isNull()) {
            xml += std::string("<") + elementNames[field] + ">" + texts[field].toStdString() + "</"
                   + elementNames[field] + ">";
        }
    }
    return xml + "</" + element + ">";
}

QStringList row(const QString& id, const QString& status)
{
    // For id 7 and status Paused the name becomes "Campaign 7"; the dates, budget and targeting
    // are the same for every id.
    return {id, "Campaign " + id, status, "2005-01-01", "2005-12-31", "1000000", "en", "US"};
}

std::string campaign(const QString& id, const QString& status)
{
    return campaign(row(id, status));
}

std::string listing(const std::string& campaigns)
{
    return TestHttpsServer::envelope("<getAllAdWordsCampaignsResponse>" + campaigns
                                     + "</getAllAdWordsCampaignsResponse>");
}

std::string flagReply(const std::string& answer)
{
    return "<getOptimizeAdServingResponse><getOptimizeAdServingReturn>" + answer
           + "</getOptimizeAdServingReturn></getOptimizeAdServingResponse>";
}

std::string statsReply(const std::string& statistics)
{
    return "<getCampaignStatsResponse><getCampaignStatsReturn>" + statistics
           + "</getCampaignStatsReturn></getCampaignStatsResponse>";
}
