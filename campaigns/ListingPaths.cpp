#include "ListingPaths.h"

#include "CampaignFields.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <iterator>
#include <string_view>

namespace {

constexpr std::u16string_view responsePath = u"/Envelope/Body/getAllAdWordsCampaignsResponse/";

constexpr std::size_t longestElement = [] {
    std::size_t longest = 0;
    for (const CampaignField& field : campaignFields) {
        longest = std::max(longest, field.element.size());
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
    static_assert(std::tuple_size_v<decltype(m_path)> >= responsePath.size() + 1 + sizeof digits + 2
                                                             + longestElement);
    std::copy(responsePath.begin(), responsePath.end(), m_path.begin());
    m_path[responsePath.size()] = u'[';
    // ASCII digits widen as they are.
    const auto digitsEnd = std::copy(begin, end, m_path.begin() + responsePath.size() + 1);
    digitsEnd[0] = u']';
    digitsEnd[1] = u'/';
    m_campaignLength = std::size_t(digitsEnd + 2 - m_path.begin());
}

// Handed out without a copy: the listing's selections (bench_listing_parse, listingOnly/Select/OneLine/10000)
// take 3.8 ms against 7.3 ms with each path a QString of its own (bench/README.md).
QString ListingPaths::field(CampaignRow::Field field)
{
    const std::u16string_view element = campaignFields[field].element;
    std::memcpy(m_path.data() + m_campaignLength, element.data(), element.size() * sizeof(char16_t));
    return pathText(m_path.data(), m_campaignLength + element.size());
}
