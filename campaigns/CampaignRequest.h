#pragma once

#include <QString>

class Form1;

// Starts a request on form.SOAP1: the shared set-up with the credentials as the window's account boxes
// read now, then the operation's name. Catches nothing.
void startRequest(Form1& form, const QString& operation);

// A request whose one parameter "campaign" is a campaign fragment, passed as XML markup, built at once so
// that a fragment that is not well-formed fails here, before anything is sent. Catches nothing.
void prepareCampaignRequest(Form1& form, const QString& operation, const QString& campaign);
