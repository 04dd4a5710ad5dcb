#pragma once

#include "CannedReplyServer.h"
#include "WindowDriver.h"

// The window against a CannedReplyServer. The server is a base, so that it is up before the window that
// points at it is made.
class CampaignTestWindow : public CannedReplyServer, public WindowDriver {
public:
    CampaignTestWindow();
};
