#pragma once

#include <QString>

class Form1;

// The update's campaign fragment from the selected row's id and the detail fields as they read now.
// Throws std::runtime_error("No campaign is selected.") when no row is selected.
QString campaignUpdateFragment(const Form1& form);

// Sends `campaign` (XML markup) with updateCampaign. Returns "Campaign updated." or "Error: " + the
// fault text of the exchange; failures before the exchange reach the caller.
QString updateCampaign(Form1& form, const QString& campaign);

// The Click handler of cmdUpdateCampaign.
void onUpdateCampaignClicked(Form1& form);
