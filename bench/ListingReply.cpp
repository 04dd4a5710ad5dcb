/*
 * Builds a listing reply as one string from made-up campaigns that depend only on their number, so
 * equal arguments give equal bytes. listingReply writes the envelope's opening for the shape, has
 * appendOneLine or appendIndented add the campaigns from number 1 up, then closes the elements it
 * opened. Both take their data from campaignElements, so the shapes share the same values except
 * where the indented one leaves targeting nil. Markup is joined by hand, with no XML writer to
 * check or escape it.
 */
#include "ListingReply.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace {

constexpr std::array<const char*, 6> statuses = {"Active", "Paused",    "Pending",
                                                 "Ended",  "Suspended", "Deleted"};

using Elements = std::array<std::pair<std::string_view, std::string>, 9>;

// A campaign's elements, name and content (markup for the targeting ones), in the sandbox's order.
Elements campaignElements(int i)
{
    const std::string id = std::to_string(100'000 + i);
    // Contents reach the reply unescaped, hence the ready-made &amp; in the name. Campaign 1 gets
    // id 100001, status Paused (1 % 6 = 1) and budget 1000001; campaign 6 is the first Active one.
    return {{
        {"id", id},
        {"name", "Campaign " + id + " &amp; more"},
        {"status", statuses[std::size_t(i) % statuses.size()]},
        {"startDay", "2005-01-01"},
        {"endDay", "2011-12-31"},
        {"dailyBudget", std::to_string(1'000'000 + i)},
        {"languageTargeting", "<languages>en</languages><languages>fr</languages>"},
        {"geoTargeting", "<countries>US</countries><countries>CA</countries><cities>Toronto</cities>"},
        {"optimizeAdServing", "true"},
    }};
}

// The same in alphabetical order, as the service writes them.
Elements alphabetically(Elements elements)
{
    // Pairs compare by name first, and the names are distinct, so the contents never decide the
    // order.
    std::sort(elements.begin(), elements.end());
    // Returned by value so that the loop in appendIndented keeps the result alive; a reference to
    // the parameter would dangle there.
    return elements;
}

void appendOneLine(std::string& body, int i)
{
    body += "<getAllAdWordsCampaignsReturn>";
    for (const auto& [name, content] : campaignElements(i)) {
        body.append("<").append(name).append(">").append(content).append("</").append(name).append(">");
    }
    body += "</getAllAdWordsCampaignsReturn>";
}

// The content's child elements, one a line, with the prefix; a text as it stands.
void appendIndentedContent(std::string& body, const std::string& content, const std::string& prefix)
{
    if (content.empty() || content.front() != '<') {
        body += content;
        return;
    }
    // Works only for flat elements without attributes or text between them. For
    // "<languages>en</languages>...", nameEnd is 10, close is 13, the text between them is "en",
    // and the next element starts at 25.
    for (std::size_t at = 0; at < content.size();) {
        const std::size_t nameEnd = content.find('>', at);
        const std::string_view name(content.data() + at + 1, nameEnd - at - 1);
        const std::size_t close = content.find("</", nameEnd);
        body.append("\n     <").append(prefix).append(name).append(">");
        body.append(content, nameEnd + 1, close - nameEnd - 1);
        body.append("</").append(prefix).append(name).append(">");
        at = content.find('>', close) + 1;
    }
    body += "\n    ";
}

void appendIndented(std::string& body, int i)
{
    // The prefix is declared on the campaign's own element, so its scope ends there and the client
    // meets a new one for the next campaign.
    const std::string ns = "ns" + std::to_string(i);
    const std::string prefix = ns + ":";
    body.append("\n   <")
        .append(prefix)
        .append("getAllAdWordsCampaignsReturn xmlns:")
        .append(ns)
        .append("=\"https://adwords.google.com/api/adwords/v4\">");
    for (const auto& [name, content] : alphabetically(campaignElements(i))) {
        body.append("\n    <").append(prefix).append(name);
        // Campaigns 5, 10, 15 and so on; the element closes itself, so the rest of the loop body,
        // with its end tag, must be skipped.
        if (name == "geoTargeting" && i % 5 == 0) {
            body += " xsi:nil=\"true\"/>";
            continue;
        }
        body += ">";
        appendIndentedContent(body, content, prefix);
        body.append("</").append(prefix).append(name).append(">");
    }
    body.append("\n   </").append(prefix).append("getAllAdWordsCampaignsReturn>");
}

}  // namespace

std::string listingReply(int campaigns, ReplyShape shape)
{
    std::string body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
    if (shape == ReplyShape::OneLine) {
        body += "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                "<getAllAdWordsCampaignsResponse xmlns=\"https://127.0.0.1/api/adwords/v4\">";
    } else {
        body += "\n<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
                "\n <soapenv:Header>";
        for (const auto& [name, value] : {std::pair{"responseTime", "412"}, std::pair{"operations", "1"},
                                          std::pair{"units", "1"}, std::pair{"requestId", "b2a1c0ffee"}}) {
            body.append("\n  <").append(name).append(
                " soapenv:actor=\"http://schemas.xmlsoap.org/soap/actor/next\" soapenv:mustUnderstand=\"0\" "
                "xmlns=\"https://adwords.google.com/api/adwords/v4\">");
            body.append(value).append("</").append(name).append(">");
        }
        body += "\n </soapenv:Header>\n <soapenv:Body>\n  <getAllAdWordsCampaignsResponse xmlns=\"\">";
    }
    // A rough size per campaign, about 11 MB for 10,000 indented ones, to spare regrowth; the
    // string still grows if it falls short. The cast comes before the product, which keeps it out
    // of int range limits.
    body.reserve(body.size() + std::size_t(campaigns) * (shape == ReplyShape::OneLine ? 480 : 1100));
    for (int i = 1; i <= campaigns; ++i) {
        if (shape == ReplyShape::OneLine) {
            appendOneLine(body, i);
        } else {
            appendIndented(body, i);
        }
    }
    body += shape == ReplyShape::OneLine
                ? "</getAllAdWordsCampaignsResponse></soap:Body></soap:Envelope>"
                : "\n  </getAllAdWordsCampaignsResponse>\n </soapenv:Body>\n</soapenv:Envelope>\n";
    return body;
}
