/*
 * Both passes walk the reply the client already holds, field by field, and return a total that
 * depends on that work; they differ by the cost of fetching texts and building rows.
 */
#include "ListingReads.h"

#include "CampaignListing.h"
#include "ListingPaths.h"
#include "SoapClient.h"

long long readListing(SoapClient& soap)
{
    QVector<CampaignRow> rows;
    readCampaigns(soap, rows);
    long long length = 0;
    for (const CampaignRow& row : rows) {
        for (int field = CampaignRow::Id; field < CampaignRow::FieldCount; ++field) {
            length += row.text(CampaignRow::Field(field)).size();
        }
    }
    return length;
}

long long selectListing(SoapClient& soap)
{
    soap.selectPath(ListingPaths::response());
    const int campaigns = soap.selectedChildCount();
    long long selections = 0;
    ListingPaths paths;
    // Positions in the paths count from 1, so the last campaign is number `campaigns` itself.
    for (int i = 1; i <= campaigns; ++i) {
        paths.startCampaign(i);
        for (int field = CampaignRow::Id; field < CampaignRow::FieldCount; ++field) {
            soap.selectPath(paths.field(CampaignRow::Field(field)));
            ++selections;
        }
    }
    return selections;
}
