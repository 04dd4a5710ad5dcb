#include "CampaignListing.h"

#include "CampaignRequest.h"
#include "Form1.h"

#include <array>
#include <utility>

namespace {

const QString responsePath = QStringLiteral("/Envelope/Body/getAllAdWordsCampaignsResponse/");
const QString campaignPathStart = QStringLiteral("/Envelope/Body/getAllAdWordsCampaignsResponse/[");

// The path ends of a campaign's elements, in the order of the row's texts.
const std::array<QString, CampaignRow::FieldCount> fieldPathEnds = {
    QStringLiteral("]/id"),
    QStringLiteral("]/name"),
    QStringLiteral("]/status"),
    QStringLiteral("]/startDay"),
    QStringLiteral("]/endDay"),
    QStringLiteral("]/dailyBudget"),
    QStringLiteral("]/languageTargeting"),
    QStringLiteral("]/geoTargeting"),
};

// Reads every campaign of the listing reply into `rows`, in reply order. A campaign gets its row once its
// id is read; when a later element is missing, that row keeps the texts read so far and SoapFault is
// raised.
void readCampaigns(SoapClient& soap, QVector<CampaignRow>& rows)
{
    soap.selectPath(responsePath);
    const int count = soap.selectedChildCount();
    rows.reserve(count > 0 ? count : 0);
    // One path text, rewritten in place for every element: a listing makes eight selections a campaign.
    QString path = campaignPathStart;
    for (int i = 1; i <= count; ++i) {
        path.truncate(campaignPathStart.size());
        path += QString::number(i);
        const qsizetype campaignPathLength = path.size();
        for (int field = CampaignRow::Id; field < CampaignRow::FieldCount; ++field) {
            path.truncate(campaignPathLength);
            path += fieldPathEnds[field];
            soap.selectPath(path);
            if (field == CampaignRow::Id) {
                rows.emplace_back();
            }
            rows.back().texts[field] = soap.selectedText();
        }
    }
}

}  // namespace

QString ShowAdWordsCampaigns(Form1& form)
{
    form.campaignRows->clear();
    startRequest(form, QStringLiteral("getAllAdWordsCampaigns"));
    form.SOAP1.appendParameter(QStringLiteral("dummy"), QStringLiteral("1"));

    QVector<CampaignRow> rows;
    bool complete = true;
    try {
        form.SOAP1.exchange();
        readCampaigns(form.SOAP1, rows);
    } catch (const SoapFault&) {
        complete = false;
    }
    // One batch instead of a row at a time: nothing repaints while the rows are read, so the list looks the
    // same, and the view does its work once.
    form.campaignRows->appendRows(std::move(rows));
    if (!complete) {
        return QStringLiteral("Error: ") + form.SOAP1.lastFault();
    }
    form.campaignRows->sortByStatus();
    return QStringLiteral("Ok.");
}

void onGetAllClicked(Form1& form)
{
    form.runCommand([&form] { return ShowAdWordsCampaigns(form); });
}
