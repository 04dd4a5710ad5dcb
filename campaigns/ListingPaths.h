#pragma once

#include "CampaignRow.h"

#include <QString>

#include <array>
#include <cstddef>

// The reply paths a listing reads: its response element, then for campaign i (from 1) the path of each of
// its fields, "/Envelope/Body/getAllAdWordsCampaignsResponse/[i]/status" and so on, by the elements of
// CampaignFields.h.
//
// A listing makes a selection of each field of every campaign, so the paths are written into one buffer, each
// campaign's field ends over the same place, and each is handed out as a QString that reads the buffer
// without copying it: it is valid until the next call. What that buys: bench/README.md.
class ListingPaths {
public:
    static QString response();
    void startCampaign(int number);
    QString field(CampaignRow::Field field);

private:
    // The response path, "[" with up to eleven characters of a number, "]/" and the longest element.
    std::array<char16_t, 96> m_path;
    std::size_t m_campaignLength = 0;
};
