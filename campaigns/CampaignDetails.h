#pragma once

#include <QString>

class Form1;

// The campaign's optimized-ad-serving flag: 1 when the service answers exactly "true", else 0.
// Catches nothing.
qint16 getOptimizeAdServing(Form1& form, const QString& id);

// Asks for the campaign's statistics over the days of `starttime` and `endtime` (their first ten
// characters). Returns "Ok." or "Error: " + the fault text; the statistics stay in form.SOAP1's reply.
QString getCampaignStats(Form1& form, const QString& id, const QString& starttime, const QString& endtime);

// The Click handler of lvwCampaigns: shows the selected campaign in the details frame.
void onCampaignClicked(Form1& form);
