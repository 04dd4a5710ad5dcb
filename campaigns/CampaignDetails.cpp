#include "CampaignDetails.h"

#include "CampaignRequest.h"
#include "Form1.h"
#include "LeadingCharacters.h"
#include "ResultText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTreeView>
#include <QTreeWidget>

#include <array>

namespace {

const QString statsStart = QStringLiteral("2005-01-31T00:00:00Z");
const QString statsEnd = QStringLiteral("2005-02-01T00:00:00Z");

// The reply paths of the values of lvwStats' rows, in row order.
const std::array<QString, 6> statisticPaths = {
    QStringLiteral("/Envelope/Body/getCampaignStatsResponse/getCampaignStatsReturn/averagePosition"),
    QStringLiteral("/Envelope/Body/getCampaignStatsResponse/getCampaignStatsReturn/impressions"),
    QStringLiteral("/Envelope/Body/getCampaignStatsResponse/getCampaignStatsReturn/clicks"),
    QStringLiteral("/Envelope/Body/getCampaignStatsResponse/getCampaignStatsReturn/conversions"),
    QStringLiteral("/Envelope/Body/getCampaignStatsResponse/getCampaignStatsReturn/conversionRate"),
    QStringLiteral("/Envelope/Body/getCampaignStatsResponse/getCampaignStatsReturn/cost"),
};

constexpr int valueColumn = 1;

// A caption would take a single "&" of a campaign's name or id as an access key and hide it; doubled,
// it shows as the name reads.
QString captionText(QString text)
{
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

// Shown from its start: a long targeting text would otherwise show only its end.
void showText(QLineEdit* box, const QString& text)
{
    box->setText(text);
    box->setCursorPosition(0);
}

void showSettings(Form1& form, const CampaignRow& row)
{
    form.frCampaignInfo->setTitle(QStringLiteral("Campaign Info && Status for ")
                                  + captionText(row[CampaignRow::Name]) + QStringLiteral(" campaign (#")
                                  + captionText(row[CampaignRow::Id]) + QStringLiteral(")"));
    showText(form.txtName, row[CampaignRow::Name]);
    // A status that is none of the items leaves the drop-down showing no item.
    form.cboStatus->setCurrentIndex(
        form.cboStatus->findText(row[CampaignRow::Status], Qt::MatchExactly | Qt::MatchCaseSensitive));
    showText(form.txtStartDate, row[CampaignRow::StartDay]);
    showText(form.txtEndDate, row[CampaignRow::EndDay]);
    showText(form.txtDailyBudget, row[CampaignRow::DailyBudget]);
    showText(form.txtLanguage, row[CampaignRow::LanguageTargeting]);
    showText(form.txtGeo, row[CampaignRow::GeoTargeting]);
}

// Until this campaign's answers are in, the flag and the statistics show nothing, so that a failed
// query never leaves the previous campaign's values on show as if they were this one's.
void clearQueriedValues(Form1& form)
{
    form.cbOptimized->setChecked(false);
    for (int row = 0; row < form.lvwStats->topLevelItemCount(); ++row) {
        form.lvwStats->topLevelItem(row)->setText(valueColumn, QString());
    }
}

void showStatistics(Form1& form)
{
    for (int row = 0; row < int(statisticPaths.size()); ++row) {
        form.SOAP1.selectPath(statisticPaths[row]);
        form.lvwStats->topLevelItem(row)->setText(valueColumn, form.SOAP1.selectedText());
    }
}

void showCampaign(Form1& form, const CampaignRow& row)
{
    showSettings(form, row);
    clearQueriedValues(form);
    form.cbOptimized->setChecked(getOptimizeAdServing(form, row[CampaignRow::Id]) == 1);
    getCampaignStats(form, row[CampaignRow::Id], statsStart, statsEnd);
    // The query's result text is for a status line that this command does not write. Whether it failed is
    // the component's to say: a failure leaves its fault, a success none. The statistics then stay empty,
    // and the fault ends the command as any other failure does.
    if (!form.SOAP1.lastFault().isEmpty()) {
        throw SoapFault(form.SOAP1.lastFault());
    }
    showStatistics(form);
}

}  // namespace

qint16 getOptimizeAdServing(Form1& form, const QString& id)
{
    startQuery(form, QStringLiteral("getOptimizeAdServing"));
    form.SOAP1.appendParameter(QStringLiteral("id"), id);
    form.SOAP1.exchange();
    form.SOAP1.selectPath(QStringLiteral("/Envelope/Body/getOptimizeAdServingResponse/"));
    form.SOAP1.selectPath(
        QStringLiteral("/Envelope/Body/getOptimizeAdServingResponse/getOptimizeAdServingReturn"));
    return form.SOAP1.selectedText() == QLatin1String("true") ? 1 : 0;
}

QString getCampaignStats(Form1& form, const QString& id, const QString& starttime, const QString& endtime)
{
    startQuery(form, QStringLiteral("getCampaignStats"));
    form.SOAP1.appendParameter(QStringLiteral("campaignIds"), id);
    form.SOAP1.appendParameter(QStringLiteral("startDay"), leadingCharacters(starttime, 10));
    form.SOAP1.appendParameter(QStringLiteral("endDay"), leadingCharacters(endtime, 10));
    // An xsd:boolean is "true", "false", "1" or "0", and strict peers refuse any other spelling; a service
    // that reads only the first letter takes "false" as it took "False".
    form.SOAP1.appendParameter(QStringLiteral("inPST"), QStringLiteral("false"));
    return resultText(form.SOAP1, QStringLiteral("Ok."), [&form] {
        form.SOAP1.exchange();
        form.SOAP1.selectPath(
            QStringLiteral("/Envelope/Body/getCampaignStatsResponse/getCampaignStatsReturn/"));
    });
}

void onCampaignClicked(Form1& form)
{
    // A click that leaves no row selected has no campaign to show: nothing is sent or changed.
    const std::optional<CampaignRow> row = form.selectedCampaign();
    if (!row) {
        return;
    }
    // The busy state moves the focus off the list it disables. A user who chose the row in the list goes on
    // from it, by keyboard too, unless they have put the focus elsewhere meanwhile.
    const bool listHadFocus = form.focusWidget() == form.lvwCampaigns;
    QWidget* focusWhileBusy = nullptr;
    form.runInBusyState([&form, &row, &focusWhileBusy] {
        focusWhileBusy = form.focusWidget();
        showCampaign(form, *row);
    });
    if (listHadFocus && form.focusWidget() == focusWhileBusy) {
        form.lvwCampaigns->setFocus(Qt::OtherFocusReason);
    }
}
