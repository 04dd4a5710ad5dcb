#pragma once

#include "CampaignRow.h"

#include <QString>
#include <QVector>

class Form1;
class SoapClient;

// Connect: empties the campaign list, asks getAllAdWordsCampaigns for every campaign of the account
// the window's credentials name, writes one row per campaign and sorts the list by status.
// Returns "Ok." or "Error: " + the fault text; rows written before a failure stay, unsorted.
QString ShowAdWordsCampaigns(Form1& form);

// The reading step of ShowAdWordsCampaigns: every campaign of the listing reply that `soap` holds, appended
// to `rows` in reply order. A campaign gets its row once its id is read; when a later element is missing,
// that row keeps the texts read so far and SoapFault is raised.
void readCampaigns(SoapClient& soap, QVector<CampaignRow>& rows);

// The Click handler of cmdGetAll: the command frame around ShowAdWordsCampaigns.
void onGetAllClicked(Form1& form);
