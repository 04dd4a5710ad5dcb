#include "ListingReply.h"

std::string listingReply(int campaigns)
{
    std::string body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                       "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                       "<getAllAdWordsCampaignsResponse xmlns=\"https://127.0.0.1/api/adwords/v4\">";
    body.reserve(body.size() + size_t(campaigns) * 460);
    static const char* const statuses[] = {"Active", "Paused", "Pending", "Ended", "Suspended", "Deleted"};
    for (int i = 1; i <= campaigns; ++i) {
        const std::string id = std::to_string(100'000 + i);
        body += "<getAllAdWordsCampaignsReturn><id>" + id + "</id><name>Campaign " + id
                + " &amp; more</name><status>" + statuses[i % 6]
                + "</status><startDay>2005-01-01</startDay><endDay>2011-12-31</endDay><dailyBudget>"
                + std::to_string(1'000'000 + i) + "</dailyBudget><languageTargeting><languages>en</languages>"
                + "<languages>fr</languages></languageTargeting><geoTargeting><countries>US</countries>"
                + "<countries>CA</countries><cities>Toronto</cities></geoTargeting>"
                + "<optimizeAdServing>true</optimizeAdServing></getAllAdWordsCampaignsReturn>";
    }
    body += "</getAllAdWordsCampaignsResponse></soap:Body></soap:Envelope>";
    return body;
}
