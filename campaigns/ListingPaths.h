#pragma once

#include "CampaignRow.h"

#include <QString>

#include <string>

// The reply paths a listing reads: its response element, then for campaign i (from 1) the path of each of
// its fields, "/Envelope/Body/getAllAdWordsCampaignsResponse/[i]/status" and so on.
//
// A listing makes eight selections a campaign, so the paths are written into one buffer, cut back and
// extended in place, and each is handed out as a QString that reads the buffer without copying it: it is
// valid until the next call.
class ListingPaths {
public:
    static QString response();
    void startCampaign(int number);
    QString field(CampaignRow::Field field);

private:
    std::u16string m_path;
    size_t m_campaignLength = 0;
};
