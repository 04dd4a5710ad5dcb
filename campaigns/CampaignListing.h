#pragma once

#include <QString>

class Form1;

// Connect: empties the campaign list, asks getAllAdWordsCampaigns for every campaign of the account
// the window's credentials name, writes one row per campaign and sorts the list by status.
// Returns "Ok." or "Error: " + the fault text; rows written before a failure stay, unsorted.
QString ShowAdWordsCampaigns(Form1& form);

// The Click handler of cmdGetAll: the command frame around ShowAdWordsCampaigns.
void onGetAllClicked(Form1& form);
