#pragma once

class Form1;

// Binds the window's four command events (Connect, Update, Add New, a click in the campaign list)
// to their handlers.
void connectCampaignCommands(Form1& form);
