#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One entry of a targeting setting: a child element holding a text, e.g. <languages>en</languages>.
struct TargetingEntry {
    std::string element;
    std::string value;
};

// A targeting setting: its entries in the order given. Empty means no restriction (every language,
// every place).
using Targeting = std::vector<TargetingEntry>;

// One campaign as the service keeps it.
struct Campaign {
    std::int64_t id = 0;
    std::string name;
    std::string status;            // one of campaignStatuses()
    std::string startDay;          // YYYY-MM-DD, or empty: no day
    std::string endDay;            // YYYY-MM-DD, or empty: no day
    std::int64_t dailyBudget = 0;  // micros of the account's currency
    Targeting languageTargeting;
    Targeting geoTargeting;
    bool optimizeAdServing = false;  // its own operation's; no campaign element
};

// The six status texts a campaign can have.
constexpr std::array<std::string_view, 6> campaignStatuses{"Active", "Pending", "Ended",
                                                           "Paused", "Deleted", "Suspended"};

// A change to a campaign as a campaign fragment gives it: each field that the fragment holds.
struct CampaignChanges {
    std::optional<std::int64_t> id;
    std::optional<std::string> name;
    std::optional<std::string> status;
    std::optional<std::string> startDay;
    std::optional<std::string> endDay;
    std::optional<std::int64_t> dailyBudget;
    std::optional<Targeting> languageTargeting;
    std::optional<Targeting> geoTargeting;
};

// Sets every field that `changes` holds, except the id. The values are taken as they are: checking
// them is the caller's job.
void applyChanges(Campaign& campaign, const CampaignChanges& changes);

// Checks the rules that concern a whole campaign (a name, an end not before the start); throws
// ServiceFault saying what is wrong.
void checkCampaign(const Campaign& campaign);
