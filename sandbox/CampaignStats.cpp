/*
 * Computes a campaign's figures from nothing but its id and the day numbers. The id is mixed into
 * a seed, the seed and each day into a hash, and different bits of that hash give the day's
 * figures, which are added up. No state is kept between calls.
 */
#include "CampaignStats.h"

namespace {

// A well-mixed 64-bit value for each input, so that neighbouring ids and days look unrelated.
std::uint64_t mix(std::uint64_t x)
{
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

}  // namespace

CampaignStats campaignStats(std::int64_t id, std::int64_t firstDay, std::int64_t lastDay)
{
    CampaignStats stats;
    stats.id = id;
    double positionSum = 0;  // sum over impressions of their position
    const std::uint64_t campaignSeed = mix(std::uint64_t(id));
    for (std::int64_t day = firstDay; day <= lastDay; ++day) {
        const std::uint64_t h = mix(campaignSeed ^ std::uint64_t(day));
        const std::int64_t impressions = std::int64_t(h % 5000);
        // Integer division rounds down: 4000 impressions with a draw of 50 give 200 clicks, while
        // 10 impressions give none.
        const std::int64_t clicks = impressions * std::int64_t((h >> 16) % 80) / 1000;  // up to 8 %
        const std::int64_t conversions = clicks * std::int64_t((h >> 24) % 25) / 100;   // up to 25 %
        const std::int64_t costPerClick = 50'000 + std::int64_t((h >> 32) % 1'950'000);
        const double position = 1.0 + double((h >> 48) % 90) / 10.0;  // 1.0 to 9.9
        stats.impressions += impressions;
        stats.clicks += clicks;
        stats.conversions += conversions;
        stats.cost += clicks * costPerClick;
        // Weighted so that busy days count for more: 100 impressions at 2.0 and 300 at 4.0 average
        // 3.5, not 3.0.
        positionSum += position * double(impressions);
    }
    if (stats.impressions > 0) {
        stats.averagePosition = positionSum / double(stats.impressions);
    }
    if (stats.clicks > 0) {
        stats.conversionRate = double(stats.conversions) / double(stats.clicks);
    }
    return stats;
}
