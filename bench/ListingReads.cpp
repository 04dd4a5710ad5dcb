#include "ListingReads.h"

#include "SoapClient.h"

#include <array>
#include <charconv>
#include <iterator>
#include <string>
#include <string_view>

namespace {

// The paths as the Connect command builds them: one buffer, cut back and extended in place, read by
// each selection through a QString that does not copy it.
constexpr std::u16string_view campaignPathStart = u"/Envelope/Body/getAllAdWordsCampaignsResponse/[";
constexpr std::array<std::u16string_view, 8> fieldPathEnds = {
    u"]/id",
    u"]/name",
    u"]/status",
    u"]/startDay",
    u"]/endDay",
    u"]/dailyBudget",
    u"]/languageTargeting",
    u"]/geoTargeting",
};

template <class Read> long long forEachField(SoapClient& soap, Read read)
{
    soap.selectPath(QStringLiteral("/Envelope/Body/getAllAdWordsCampaignsResponse/"));
    const int campaigns = soap.selectedChildCount();
    long long total = 0;
    std::u16string path(campaignPathStart);
    for (int i = 1; i <= campaigns; ++i) {
        path.resize(campaignPathStart.size());
        char digits[12];
        path.append(std::begin(digits), std::to_chars(std::begin(digits), std::end(digits), i).ptr);
        const size_t campaignPathLength = path.size();
        for (const std::u16string_view end : fieldPathEnds) {
            path.resize(campaignPathLength);
            path += end;
            soap.selectPath(
                QString::fromRawData(reinterpret_cast<const QChar*>(path.data()), qsizetype(path.size())));
            total += read(soap);
        }
    }
    return total;
}

}  // namespace

long long readListing(SoapClient& soap)
{
    return forEachField(soap, [](SoapClient& client) { return client.selectedText().size(); });
}

long long selectListing(SoapClient& soap)
{
    // selectPath() has effects of its own, so a count of the selections made is enough.
    return forEachField(soap, [](SoapClient&) { return 1; });
}
