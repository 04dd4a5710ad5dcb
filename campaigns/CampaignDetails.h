#pragma once

#include "CampaignRequests.h"

#include <QString>

#include <array>

// What a click on a campaign brings back from the service, besides the row's own settings.
struct CampaignDetails {
    // The statistics in the order of the window's list: average position, impressions, clicks,
    // conversions, conversion rate, cost.
    static constexpr int statisticCount = 6;

    qint16 optimizeAdServing = 0;  // 1 or 0, as getOptimizeAdServing answered; 0 when it failed
    std::array<QString, statisticCount> statistics;  // as the reply holds them; empty from a failure on
    QString failureText;  // empty when both queries succeeded, else "Error: " + the fault text
};

// The campaign's optimized-ad-serving flag: 1 when the service answers exactly "true", else 0.
// Catches nothing.
qint16 getOptimizeAdServing(const CampaignRequests& requests, const QString& id);

// Asks for the campaign's statistics over the days of `starttime` and `endtime` (their first ten
// characters). Returns "Ok." or "Error: " + the fault text; the statistics stay in requests.soap's reply.
QString getCampaignStats(const CampaignRequests& requests, const QString& id, const QString& starttime,
                         const QString& endtime);

// A click's two queries, in this order: the flag, then the statistics of the fixed day 2005-01-31. A fault
// of either (or a statistic missing from the reply) ends them, and what was read before it stays; any
// other failure, before the exchange, reaches the caller.
//
//   const CampaignDetails details = queryCampaignDetails(requests, row[CampaignRow::Id]);
//   flag->setChecked(details.optimizeAdServing == 1);
CampaignDetails queryCampaignDetails(const CampaignRequests& requests, const QString& id);
