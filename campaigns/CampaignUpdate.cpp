#include "CampaignUpdate.h"

#include "CampaignRequest.h"
#include "Form1.h"
#include "LeadingCharacters.h"
#include "MarkupContent.h"
#include "ResultText.h"
#include "XmlMarkup.h"

#include <QComboBox>
#include <QLineEdit>

#include <stdexcept>

namespace {

// The days are sent as their first ten characters (a timestamp's date part).
constexpr int dayLength = 10;

QString textElement(const QString& name, const QString& text)
{
    return xmlElement(name, xmlEscapedText(text));
}

QString markupElement(const QString& name, const QString& markup, const QString& what)
{
    requireWellFormedContent(markup, what);
    return xmlElement(name, markup);
}

}  // namespace

QString campaignUpdateFragment(const Form1& form)
{
    const std::optional<CampaignRow> selected = form.selectedCampaign();
    if (!selected) {
        throw std::runtime_error("No campaign is selected.");
    }
    // Typed texts are escaped so that they reach the service as typed; the targeting settings carry
    // child elements (as the listing showed them) and so go in as markup of their own.
    return textElement(QStringLiteral("id"), (*selected)[CampaignRow::Id])
           + textElement(QStringLiteral("name"), form.txtName->text())
           + textElement(QStringLiteral("status"), form.cboStatus->currentText())
           + textElement(QStringLiteral("startDay"), leadingCharacters(form.txtStartDate->text(), dayLength))
           + textElement(QStringLiteral("endDay"), leadingCharacters(form.txtEndDate->text(), dayLength))
           + textElement(QStringLiteral("dailyBudget"), form.txtDailyBudget->text())
           + markupElement(QStringLiteral("languageTargeting"), form.txtLanguage->text(),
                           QStringLiteral("Language targeting"))
           + markupElement(QStringLiteral("geoTargeting"), form.txtGeo->text(),
                           QStringLiteral("Geo targeting"));
}

QString updateCampaign(Form1& form, const QString& campaign)
{
    prepareCampaignRequest(form, QStringLiteral("updateCampaign"), campaign);
    return resultText(
        form.SOAP1, QStringLiteral("Campaign updated."), [&form] { form.SOAP1.exchange(); },
        unknownWriteOutcome(QStringLiteral("updated")));
}

void onUpdateCampaignClicked(Form1& form)
{
    form.runCommand([&form] { return updateCampaign(form, campaignUpdateFragment(form)); });
}
