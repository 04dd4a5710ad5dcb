/*
 * Checks campaignStats() by relations between its figures, not by fixed values: a range adds up
 * from its single days, clicks stay within impressions and conversions within clicks, and a
 * repeated call gives the same impressions. Both ends of a range count, so a single day is asked
 * for with the same day twice.
 */
#include "CampaignStats.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int64_t day = 12814;  // 2005-01-31

TEST(CampaignStats, RangeIsTheSumOfItsDays)
{
    const CampaignStats range = campaignStats(1001, day, day + 6);
    CampaignStats summed;
    double positionWeight = 0;
    for (std::int64_t d = day; d <= day + 6; ++d) {
        const CampaignStats one = campaignStats(1001, d, d);
        summed.impressions += one.impressions;
        summed.clicks += one.clicks;
        summed.conversions += one.conversions;
        summed.cost += one.cost;
        // Positions average by impressions, not by days: 1 impression at 2.0 and 3 at 4.0 give 14
        // / 4 = 3.5, not 3.0.
        positionWeight += one.averagePosition * double(one.impressions);
    }
    EXPECT_EQ(range.id, 1001);
    EXPECT_EQ(range.impressions, summed.impressions);
    EXPECT_EQ(range.clicks, summed.clicks);
    EXPECT_EQ(range.conversions, summed.conversions);
    EXPECT_EQ(range.cost, summed.cost);
    // This and the next line need a week with impressions and clicks; 0 / 0 would be NaN, which is
    // near nothing.
    EXPECT_NEAR(range.averagePosition, positionWeight / double(summed.impressions), 1e-9);
    EXPECT_NEAR(range.conversionRate, double(summed.conversions) / double(summed.clicks), 1e-12);
}

TEST(CampaignStats, FiguresAreConsistent)
{
    for (std::int64_t id = 1; id <= 200; ++id) {
        const CampaignStats stats = campaignStats(id, day, day + 30);
        EXPECT_LE(stats.clicks, stats.impressions) << id;
        EXPECT_LE(stats.conversions, stats.clicks) << id;
        EXPECT_GE(stats.cost, 0) << id;
        EXPECT_EQ(stats.cost == 0, stats.clicks == 0) << id;
        // Without impressions the position is 0, outside the range from 1 to 10, so the bounds
        // hold only for campaigns that were shown.
        if (stats.impressions > 0) {
            EXPECT_GE(stats.averagePosition, 1.0) << id;
            EXPECT_LT(stats.averagePosition, 10.0) << id;
        }
        EXPECT_GE(stats.conversionRate, 0.0) << id;
        EXPECT_LE(stats.conversionRate, 1.0) << id;
    }
}

TEST(CampaignStats, DependOnCampaignAndDay)
{
    EXPECT_EQ(campaignStats(1001, day, day + 1).impressions, campaignStats(1001, day, day + 1).impressions);
    EXPECT_NE(campaignStats(1001, day, day + 9).impressions, campaignStats(1002, day, day + 9).impressions);
    EXPECT_NE(campaignStats(1001, day, day + 9).impressions,
              campaignStats(1001, day + 10, day + 19).impressions);
}

TEST(CampaignStats, WithoutImpressionsRatesAreZero)
{
    const CampaignStats none = campaignStats(7, day + 1, day);  // an empty range
    EXPECT_EQ(none.impressions, 0);
    EXPECT_EQ(none.averagePosition, 0.0);
    EXPECT_EQ(none.conversionRate, 0.0);
}

}  // namespace
