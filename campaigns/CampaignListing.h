#pragma once

#include "CampaignRequests.h"
#include "CampaignRow.h"

#include <QString>
#include <QVector>

// What a listing brings back for the campaign list.
struct CampaignListing {
    QVector<CampaignRow> rows;  // in reply order; those read before a failure, when it failed
    bool complete = false;      // every campaign was read: only a complete listing is sorted by status
    QString resultText;         // "Ok." or "Error: " + the fault text
};

// Connect's procedure: asks getAllAdWordsCampaigns for every campaign of the account that the credentials
// name and reads one row per campaign. A failure from the exchange on ends it with what was read so far;
// failures of the set-up before it reach the caller. The caller empties the list before, and sorts what
// comes back when it is complete.
//
//   list.clear();
//   CampaignListing listing = ShowAdWordsCampaigns(requests);
//   list.appendRows(std::move(listing.rows));
CampaignListing ShowAdWordsCampaigns(const CampaignRequests& requests);

// The reading step of ShowAdWordsCampaigns: every campaign of the listing reply that `soap` holds, appended
// to `rows` in reply order. A campaign gets its row once its id is read; when a later element is missing,
// that row keeps the texts read so far and SoapFault is raised.
void readCampaigns(SoapClient& soap, QVector<CampaignRow>& rows);
