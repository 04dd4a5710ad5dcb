#include "ListingPaths.h"

#include <array>
#include <charconv>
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

}  // namespace

QString ListingPaths::response()
{
    return QString::fromRawData(reinterpret_cast<const QChar*>(responsePath.data()),
                                qsizetype(responsePath.size()));
}

void ListingPaths::startCampaign(int number)
{
    m_path.assign(responsePath);
    m_path += u'[';
    char digits[12];
    char* const end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
    m_path.append(std::begin(digits), end);  // ASCII digits widen as they are
    m_campaignLength = m_path.size();
}

QString ListingPaths::field(CampaignRow::Field field)
{
    m_path.resize(m_campaignLength);
    m_path += fieldPathEnds[field];
    return QString::fromRawData(reinterpret_cast<const QChar*>(m_path.data()), qsizetype(m_path.size()));
}
