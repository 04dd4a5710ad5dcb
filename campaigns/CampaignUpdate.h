#pragma once

#include "CampaignRequests.h"
#include "CampaignRow.h"

#include <QString>

// The update's campaign fragment: an element of each field of CampaignFields.h, in its order, from
// `campaign`'s texts in column order (the selected row's id, the detail fields as they read now): id, name,
// status, startDay, endDay, dailyBudget, languageTargeting, geoTargeting. The days go as their first ten
// characters. Typed texts are escaped; the two targeting texts go in as markup and throw
// std::runtime_error naming the field when they are not well-formed XML content.
QString campaignUpdateFragment(const CampaignRow::Texts& campaign);

// Sends `campaign` (XML markup) with updateCampaign. Returns "Campaign updated." or "Error: " + the
// fault text of the exchange; failures before the exchange reach the caller.
//
//   status = updateCampaign(requests, campaignUpdateFragment(texts));
QString updateCampaign(const CampaignRequests& requests, const QString& campaign);
