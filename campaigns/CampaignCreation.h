#pragma once

#include "CampaignRequests.h"

#include <QString>

// The fixed test campaign that Add New creates.
inline constexpr const char* testCampaignFragment =
    "<dailyBudget>1000000</dailyBudget><name>APITestAdd</name><status>Paused</status>";

// Sends `campaign` (XML markup) with addCampaign. Returns "Ok." when the reply holds a first child of
// addCampaignResponse, else "Error: " + the fault text; failures before the exchange reach the caller.
//
//   status = addCampaign(requests, QString::fromLatin1(testCampaignFragment));
QString addCampaign(const CampaignRequests& requests, const QString& campaign);
