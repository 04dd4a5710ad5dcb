#pragma once

#include "CampaignRequests.h"

#include <QString>

// Starts a query, a request that changes nothing: the shared set-up with the credentials as they read now,
// then the operation's name. It may go out once more when its kept connection turns out to be closed.
// Catches nothing.
void startQuery(const CampaignRequests& requests, const QString& operation);

// A write, a request that changes the account: one parameter "campaign", a campaign fragment passed as
// XML markup, built at once so that a fragment that is not well-formed fails here, before anything is
// sent. It goes out at most once. Catches nothing.
void prepareCampaignRequest(const CampaignRequests& requests, const QString& operation,
                            const QString& campaign);

// What a write's result text says after a fault that leaves its outcome unknown, `done` being what the
// write does ("added", "updated"): the campaign may or may not have been so, and where to look.
QString unknownWriteOutcome(const QString& done);
