#include "ListingPaths.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <iterator>
#include <string_view>

namespace {

constexpr std::u16string_view responsePath = u"/Envelope/Body/getAllAdWordsCampaignsResponse/";

// The path ends of a campaign's elements, in the order of the row's texts.
constexpr std::array<std::u16string_view, CampaignRow::FieldCount> fieldPathEnds = {
    u"]/id",
    u"]/name",
    u"]/status",
    u"]/startDay",
    u"]/endDay",
    u"]/dailyBudget",
    u"]/languageTargeting",
    u"]/geoTargeting",
};

constexpr std::size_t longestFieldEnd = [] {
    std::size_t longest = 0;
    for (const std::u16string_view end : fieldPathEnds) {
        longest = std::max(longest, end.size());
    }
    return longest;
}();

QString pathText(const char16_t* units, std::size_t length)
{
    return QString::fromRawData(reinterpret_cast<const QChar*>(units), qsizetype(length));
}

}  // namespace

QString ListingPaths::response()
{
    return pathText(responsePath.data(), responsePath.size());
}

void ListingPaths::startCampaign(int number)
{
    char digits[11];  // "-2147483648" at the most
    char* const begin = std::begin(digits);
    char* const end = std::to_chars(begin, std::end(digits), number).ptr;
    static_assert(std::tuple_size_v<decltype(m_path)> >= responsePath.size() + 1 + sizeof digits
                                                             + longestFieldEnd);
    std::copy(responsePath.begin(), responsePath.end(), m_path.begin());
    m_path[responsePath.size()] = u'[';
    // ASCII digits widen as they are.
    m_campaignLength =
        std::size_t(std::copy(begin, end, m_path.begin() + responsePath.size() + 1) - m_path.begin());
}

// Handed out without a copy: the listing's selections (bench_listing_parse, listingOnly/Select/OneLine/10000)
// take 3.8 ms against 7.3 ms with each path a QString of its own (bench/README.md).
QString ListingPaths::field(CampaignRow::Field field)
{
    const std::u16string_view end = fieldPathEnds[field];
    std::memcpy(m_path.data() + m_campaignLength, end.data(), end.size() * sizeof(char16_t));
    return pathText(m_path.data(), m_campaignLength + end.size());
}
