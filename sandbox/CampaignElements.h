#pragma once

#include "Campaign.h"
#include "CampaignStats.h"
#include "XmlWriter.h"

#include <pugixml.hpp>

#include <cstdint>
#include <string_view>

// The XML form of campaigns and their statistics, both ways.
//
// A campaign is written as its ten elements in alphabetical order, all of them there: dailyBudget,
// enableSeparateContentBids, endDay, geoTargeting, id, languageTargeting, name, networkTargeting,
// startDay, status. A day carries the account's zone offset; a targeting element holds one element per
// entry, grouped by kind in alphabetical order (<cities>...</cities><countries>...</countries>); a day
// or a targeting setting that is not set is xsi:nil="true". The sandbox keeps no network targeting and
// no separate content bids: they are always unset (nil) and false, and a fragment cannot set them.

// Writes <elementName>, declaring a prefix of its own for `namespaceUri`, holding `campaign`.
void writeCampaign(XmlWriter& writer, std::string_view elementName, std::string_view namespaceUri,
                   const Campaign& campaign);

// Writes <elementName> as writeCampaign() does, holding the statistics in alphabetical order:
// averagePosition, clicks, conversionRate, conversions, cost, id, impressions.
void writeStats(XmlWriter& writer, std::string_view elementName, std::string_view namespaceUri,
                const CampaignStats& stats);

// Reads a campaign fragment, the child elements of `campaign`, by local name in any order; each
// element may appear once. What the fragment means:
//   - an element that is there sets that field; one that is not leaves the field as it is;
//   - an empty startDay or endDay means no day (a campaign without a start or end);
//   - an empty targeting element means no restriction;
// Throws ServiceFault saying what is wrong: an unknown element, an id or a daily budget that is not a
// whole number, a status that is not one of the six, a day that is not YYYY-MM-DD (with an offset or
// none), a targeting entry of an unknown kind.
CampaignChanges readCampaignChanges(const pugi::xml_node& campaign);

// A campaign id as a request gives it: a positive whole number. Throws ServiceFault naming `what`.
std::int64_t readCampaignId(std::string_view text, std::string_view what);
