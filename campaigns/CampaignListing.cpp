#include "CampaignListing.h"

#include "CampaignRequest.h"
#include "Form1.h"
#include "ListingPaths.h"
#include "ResultText.h"

#include <algorithm>
#include <utility>

void readCampaigns(SoapClient& soap, QVector<CampaignRow>& rows)
{
    soap.selectPath(ListingPaths::response());
    const int count = soap.selectedChildCount();
    rows.reserve(count > 0 ? count : 0);
    ListingPaths paths;
    CampaignRow::Texts texts;  // of the campaign being read; its row is made once they are in
    for (int i = 1; i <= count; ++i) {
        paths.startCampaign(i);
        bool listed = false;  // the campaign has a row once its id is selected
        int field = CampaignRow::Id;
        try {
            for (; field < CampaignRow::FieldCount; ++field) {
                soap.selectPath(paths.field(CampaignRow::Field(field)));
                listed = true;
                texts[field] = soap.selectedText();
            }
        } catch (const SoapFault&) {
            if (listed) {
                std::fill(texts.begin() + field, texts.end(), QString());
                rows.emplace_back(texts);
            }
            throw;
        }
        rows.emplace_back(texts);
    }
}

QString ShowAdWordsCampaigns(Form1& form)
{
    form.campaignRows->clear();
    startQuery(form, QStringLiteral("getAllAdWordsCampaigns"));
    form.SOAP1.appendParameter(QStringLiteral("dummy"), QStringLiteral("1"));

    QVector<CampaignRow> rows;
    bool complete = false;
    const QString result = resultText(form.SOAP1, QStringLiteral("Ok."), [&form, &rows, &complete] {
        form.SOAP1.exchange();
        readCampaigns(form.SOAP1, rows);
        complete = true;
    });
    // One batch instead of a row at a time: nothing repaints while the rows are read, so the list looks the
    // same, and the view does its work once. The rows read before a failure stay, unsorted.
    form.campaignRows->appendRows(std::move(rows));
    if (complete) {
        form.campaignRows->sortByStatus();
    }
    return result;
}

void onGetAllClicked(Form1& form)
{
    form.runCommand([&form] { return ShowAdWordsCampaigns(form); });
}
