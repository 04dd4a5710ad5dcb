#pragma once

#include <cstdint>

// A campaign's statistics over a range of days. Made up, but always the same for the same campaign id
// and day: a range's figures are the sums of its days' figures, so tests can predict them.
struct CampaignStats {
    std::int64_t id = 0;
    std::int64_t impressions = 0;
    std::int64_t clicks = 0;
    std::int64_t conversions = 0;
    std::int64_t cost = 0;       // micros of the account's currency
    double averagePosition = 0;  // impression-weighted; 0 without impressions
    double conversionRate = 0;   // conversions per click; 0 without clicks
};

// The longest range of days one request may ask for, so that no request costs much.
constexpr std::int64_t maxStatsDays = 3660;

// Statistics of campaign `id` from day `firstDay` to day `lastDay`, both included (day numbers as
// dayNumber() gives them; lastDay >= firstDay, at most maxStatsDays days).
CampaignStats campaignStats(std::int64_t id, std::int64_t firstDay, std::int64_t lastDay);
