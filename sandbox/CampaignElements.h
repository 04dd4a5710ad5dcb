#pragma once

#include "Campaign.h"
#include "CampaignStats.h"
#include "XmlWriter.h"

#include <pugixml.hpp>

#include <cstdint>
#include <string_view>

// The XML form of campaigns and their statistics, both ways.
//
// A campaign is written as the child elements id, name, status, startDay, endDay, dailyBudget,
// languageTargeting, geoTargeting and optimizeAdServing. A targeting element holds one child element
// per entry (<languages>en</languages>...); an empty setting gives an empty element.

// Writes <elementName> holding `campaign`.
void writeCampaign(XmlWriter& writer, const char* elementName, const Campaign& campaign);

// Writes <elementName> holding the statistics: id, averagePosition, impressions, clicks,
// conversions, conversionRate, cost.
void writeStats(XmlWriter& writer, const char* elementName, const CampaignStats& stats);

// Reads a campaign fragment, the child elements of `campaign`, by local name in any order; each
// element may appear once. What the fragment means:
//   - an element that is there sets that field; one that is not leaves the field as it is;
//   - an empty startDay or endDay means no day (a campaign without a start or end);
//   - an empty targeting element means no restriction;
// Throws ServiceFault (soap:Client) saying what is wrong: an unknown element, an id or a daily
// budget that is not a whole number, a status that is not one of the six, a day that is not
// YYYY-MM-DD, a targeting entry of an unknown kind.
CampaignChanges readCampaignChanges(const pugi::xml_node& campaign);

// A campaign id as a request gives it: a positive whole number. Throws ServiceFault naming `what`.
std::int64_t readCampaignId(std::string_view text, std::string_view what);
