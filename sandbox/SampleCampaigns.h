#pragma once

#include "Campaign.h"

#include <vector>

// The campaigns a sandbox starts with.

// A handful of hand-made campaigns: every one of the six status texts, a name with "&" and "<",
// campaigns with and without days and targeting.
std::vector<Campaign> sampleCampaigns();

// `count` made-up campaigns with ids 1 to count, for load: statuses, days, budgets and targeting
// vary with the id.
std::vector<Campaign> syntheticCampaigns(int count);
