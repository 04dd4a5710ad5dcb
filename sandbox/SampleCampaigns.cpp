/*
 * Builds the two lists of campaigns a store can start with: a fixed table turned into campaigns,
 * and any number of campaigns computed from their ids. Both give ascending, positive ids, which
 * the store's constructor demands. Neither uses chance, so a list is the same each time.
 */
#include "SampleCampaigns.h"

#include <string>
#include <string_view>

namespace {

// Targeting entries written "kind:value", separated by blanks.
Targeting targeting(std::string_view entries)
{
    Targeting targeting;
    for (std::size_t at = 0; at < entries.size();) {
        // For the last entry find() gives npos; the length is then far too large and substr() cuts
        // it to what is left.
        const std::string_view entry = entries.substr(at, entries.find(' ', at) - at);
        const std::size_t colon = entry.find(':');
        // Splits at the first colon: "countries:US" becomes the kind "countries" and the value
        // "US".
        targeting.push_back({std::string(entry.substr(0, colon)), std::string(entry.substr(colon + 1))});
        // The 1 is the blank. In "languages:en languages:fr" the second entry starts at 13, and
        // the next step, 26, is past the end. An empty string never enters the loop and gives no
        // targeting.
        at += entry.size() + 1;
    }
    return targeting;
}

}  // namespace

std::vector<Campaign> sampleCampaigns()
{
    struct Sample {
        std::int64_t id;
        const char *name, *status, *startDay, *endDay;
        std::int64_t dailyBudget;
        const char *languages, *geo;
        bool optimizeAdServing;
    };
    static const Sample samples[] = {
        {1001, "Spring Sale", "Active", "2005-01-01", "2005-06-30", 5'000'000, "languages:en languages:fr",
         "countries:US countries:CA", true},
        {1002, "Fish & Chips <Lunch>", "Paused", "2005-02-01", "", 1'500'000, "languages:en",
         "countries:GB cities:London", false},
        {1003, "Winter Boots", "Ended", "2004-11-01", "2005-01-31", 2'000'000, "languages:de",
         "countries:DE countries:AT", true},
        {1004, "Garden Tools", "Pending", "2005-03-01", "2005-09-30", 750'000, "", "regions:US-CA", false},
        {1005, "Old Catalogue", "Deleted", "2003-01-01", "2003-12-31", 100'000, "languages:en", "", false},
        {1006, "Cheap Watches", "Suspended", "", "", 3'000'000, "languages:en languages:es",
         "countries:US countries:MX", true},
    };
    std::vector<Campaign> campaigns;
    for (const Sample& sample : samples) {
        // The values are matched to Campaign's members by position, so this order must follow the
        // struct's.
        campaigns.push_back({sample.id, sample.name, sample.status, sample.startDay, sample.endDay,
                             sample.dailyBudget, targeting(sample.languages), targeting(sample.geo),
                             sample.optimizeAdServing});
    }
    return campaigns;
}

std::vector<Campaign> syntheticCampaigns(int count)
{
    static constexpr const char* codes[][2] = {{"en", "US"}, {"fr", "FR"}, {"de", "DE"}, {"es", "ES"}};
    std::vector<Campaign> campaigns;
    // A negative count would turn into a huge size, so it reserves nothing; the loop then does not
    // run and the list is empty.
    campaigns.reserve(std::size_t(count > 0 ? count : 0));
    for (int id = 1; id <= count; ++id) {
        // Id 1 takes the second pair, fr and FR; id 4 comes back to the first.
        const auto& [language, country] = codes[id % 4];
        Campaign campaign;
        campaign.id = id;
        campaign.name = "Campaign " + std::to_string(id);
        campaign.status = std::string(campaignStatuses[std::size_t(id) % campaignStatuses.size()]);
        // Days run from 01 to 28, with a zero put before those below 10: id 8 gives 2005-01-09, id
        // 9 gives 2005-01-10 and id 28 gives 2005-01-01.
        campaign.startDay = "2005-01-" + std::string(id % 28 < 9 ? "0" : "") + std::to_string(id % 28 + 1);
        campaign.endDay = id % 3 == 0 ? "" : "2005-12-31";
        // From 100,000 for id 100 to 10,000,000 for id 99, and never zero.
        campaign.dailyBudget = std::int64_t(id % 100 + 1) * 100'000;
        campaign.languageTargeting = {{"languages", language}};
        campaign.geoTargeting = {{"countries", country}};
        campaign.optimizeAdServing = id % 2 == 0;
        campaigns.push_back(std::move(campaign));
    }
    return campaigns;
}
