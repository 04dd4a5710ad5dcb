#pragma once

#include <QString>

class Form1;

// The fixed test campaign that Add New creates.
inline constexpr const char* testCampaignFragment =
    "<dailyBudget>1000000</dailyBudget><name>APITestAdd</name><status>Paused</status>";

// Sends `campaign` (XML markup) with addCampaign. Returns "Ok." when the reply holds a first child of
// addCampaignResponse, else "Error: " + the fault text; failures before the exchange reach the caller.
QString addCampaign(Form1& form, const QString& campaign);

// The Click handler of cmdAddNew.
void onAddNewClicked(Form1& form);
