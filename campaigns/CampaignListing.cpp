#include "CampaignListing.h"

#include "CampaignRequest.h"
#include "Form1.h"

#include <array>
#include <charconv>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

namespace {

const QString responsePath = QStringLiteral("/Envelope/Body/getAllAdWordsCampaignsResponse/");
constexpr std::u16string_view campaignPathStart = u"/Envelope/Body/getAllAdWordsCampaignsResponse/[";

// The path ends of a campaign's elements, in the order of the row's texts.
constexpr std::array<std::u16string_view, CampaignRow::FieldCount> fieldPathEnds = {
    u"]/id",
    u"]/name",
    u"]/status",
    u"]/startDay",
    u"]/endDay",
    u"]/dailyBudget",
    u"]/languageTargeting",
    u"]/geoTargeting",
};

void appendNumber(std::u16string& text, int number)
{
    char digits[12];
    char* const end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
    text.append(std::begin(digits), end);  // ASCII digits widen as they are
}

// Reads every campaign of the listing reply into `rows`, in reply order. A campaign gets its row once its
// id is read; when a later element is missing, that row keeps the texts read so far and SoapFault is
// raised.
void readCampaigns(SoapClient& soap, QVector<CampaignRow>& rows)
{
    soap.selectPath(responsePath);
    const int count = soap.selectedChildCount();
    rows.reserve(count > 0 ? count : 0);
    // A listing makes eight selections a campaign: their paths are written into one buffer, and each
    // selection reads it through a QString that does not copy it.
    std::u16string path(campaignPathStart);
    for (int i = 1; i <= count; ++i) {
        path.resize(campaignPathStart.size());
        appendNumber(path, i);
        const size_t campaignPathLength = path.size();
        for (int field = CampaignRow::Id; field < CampaignRow::FieldCount; ++field) {
            path.resize(campaignPathLength);
            path += fieldPathEnds[field];
            soap.selectPath(
                QString::fromRawData(reinterpret_cast<const QChar*>(path.data()), qsizetype(path.size())));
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
