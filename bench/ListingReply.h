#pragma once

#include <string>

// A listing reply envelope for `campaigns` campaigns, laid out as the sandbox answers
// getAllAdWordsCampaigns: each campaign with its eight fields (the targeting ones with child
// elements) and one further element that the listing does not read.
std::string listingReply(int campaigns);
