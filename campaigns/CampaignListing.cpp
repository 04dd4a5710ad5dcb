/*
 * Sends the listing request and turns its reply into rows. The reading step appends straight to
 * the listing's own rows, so what was read before a fault is still there when the result text is
 * made.
 */
#include "CampaignListing.h"

#include "ListingPaths.h"
#include "RequestSetUp.h"
#include "ResultText.h"

void readCampaigns(SoapClient& soap, QVector<CampaignRow>& rows)
{
    soap.selectPath(ListingPaths::response());
    const int count = soap.selectedChildCount();
    // A negative count reserves nothing, and the loop below then does not run either.
    rows.reserve(count > 0 ? count : 0);
    ListingPaths paths;
    for (int i = 1; i <= count; ++i) {
        paths.startCampaign(i);
        CampaignRow::Texts texts;  // its row is made once they are in; those not read stay empty
        bool listed = false;       // the campaign has a row once its id is selected
        try {
            for (int field = CampaignRow::Id; field < CampaignRow::FieldCount; ++field) {
                soap.selectPath(paths.field(CampaignRow::Field(field)));
                listed = true;
                texts[field] = soap.selectedText();
            }
        } catch (const SoapFault&) {
            // If campaign 3 lacks its fifth field, its row is the third and holds four texts; if
            // it lacks its id, there are two rows.
            if (listed) {
                rows.emplace_back(texts);
            }
            throw;
        }
        rows.emplace_back(texts);
    }
}

CampaignListing ShowAdWordsCampaigns(const CampaignRequests& requests)
{
    startQuery(requests, QStringLiteral("getAllAdWordsCampaigns"));
    SoapClient& soap = requests.soap;
    soap.appendParameter(QStringLiteral("dummy"), QStringLiteral("1"));

    CampaignListing listing;
    listing.resultText = resultText(soap, QStringLiteral("Ok."), [&soap, &listing] {
        soap.exchange();
        readCampaigns(soap, listing.rows);
        // Reached only when nothing above threw.
        listing.complete = true;
    });
    return listing;
}
