#include "CampaignUpdate.h"

#include "LeadingCharacters.h"
#include "MarkupContent.h"
#include "RequestSetUp.h"
#include "ResultText.h"
#include "XmlMarkup.h"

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

QString campaignUpdateFragment(const CampaignRow::Texts& campaign)
{
    // Typed texts are escaped so that they reach the service as typed; the targeting settings carry
    // child elements (as the listing showed them) and so go in as markup of their own.
    return textElement(QStringLiteral("id"), campaign[CampaignRow::Id])
           + textElement(QStringLiteral("name"), campaign[CampaignRow::Name])
           + textElement(QStringLiteral("status"), campaign[CampaignRow::Status])
           + textElement(QStringLiteral("startDay"),
                         leadingCharacters(campaign[CampaignRow::StartDay], dayLength))
           + textElement(QStringLiteral("endDay"),
                         leadingCharacters(campaign[CampaignRow::EndDay], dayLength))
           + textElement(QStringLiteral("dailyBudget"), campaign[CampaignRow::DailyBudget])
           + markupElement(QStringLiteral("languageTargeting"), campaign[CampaignRow::LanguageTargeting],
                           QStringLiteral("Language targeting"))
           + markupElement(QStringLiteral("geoTargeting"), campaign[CampaignRow::GeoTargeting],
                           QStringLiteral("Geo targeting"));
}

QString updateCampaign(const CampaignRequests& requests, const QString& campaign)
{
    prepareCampaignRequest(requests, QStringLiteral("updateCampaign"), campaign);
    SoapClient& soap = requests.soap;
    return resultText(
        soap, QStringLiteral("Campaign updated."), [&soap] { soap.exchange(); },
        unknownWriteOutcome(QStringLiteral("updated")));
}
