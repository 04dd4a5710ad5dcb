#pragma once

#include "CampaignRequests.h"
#include "CampaignRow.h"

#include <QString>

// The update's campaign fragment: the element of each field of CampaignFields.h, in its order, from
// `campaign`'s texts in column order (the selected row's id, the detail fields as they read now), each in
// the field's UpdateForm: typed texts escaped, days as their first ten characters, markup (the targeting
// settings) as it is, which throws std::runtime_error naming the field when it is not well-formed XML
// content.
QString campaignUpdateFragment(const CampaignRow::Texts& campaign);

// Sends `campaign` (XML markup) with updateCampaign. Returns "Campaign updated." or "Error: " + the
// fault text of the exchange; failures before the exchange reach the caller.
//
//   status = updateCampaign(requests, campaignUpdateFragment(texts));
QString updateCampaign(const CampaignRequests& requests, const QString& campaign);
