#include "CampaignUpdate.h"

#include "CampaignFields.h"
#include "LeadingCharacters.h"
#include "MarkupContent.h"
#include "RequestSetUp.h"
#include "ResultText.h"
#include "XmlMarkup.h"

namespace {

// The days are sent as their first ten characters (a timestamp's date part).
constexpr int dayLength = 10;

QString content(const CampaignField& field, const QString& text)
{
    switch (field.update) {
    case UpdateForm::Text:
        return xmlEscapedText(text);
    case UpdateForm::Day:
        return xmlEscapedText(leadingCharacters(text, dayLength));
    case UpdateForm::Markup:
        requireWellFormedContent(text, QString::fromLatin1(field.markupName));
        return text;
    }
    return {};
}

}  // namespace

QString campaignUpdateFragment(const CampaignRow::Texts& campaign)
{
    QString fragment;
    for (const CampaignField& field : campaignFields) {
        fragment += xmlElement(QStringView(field.element).toString(), content(field, campaign[field.field]));
    }
    return fragment;
}

QString updateCampaign(const CampaignRequests& requests, const QString& campaign)
{
    prepareCampaignRequest(requests, QStringLiteral("updateCampaign"), campaign);
    SoapClient& soap = requests.soap;
    return resultText(
        soap, QStringLiteral("Campaign updated."), [&soap] { soap.exchange(); },
        unknownWriteOutcome(QStringLiteral("updated")));
}
