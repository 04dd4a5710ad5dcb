#include "CampaignCreation.h"

#include "RequestSetUp.h"
#include "ResultText.h"

QString addCampaign(const CampaignRequests& requests, const QString& campaign)
{
    prepareCampaignRequest(requests, QStringLiteral("addCampaign"), campaign);
    SoapClient& soap = requests.soap;
    return resultText(
        soap, QStringLiteral("Ok."),
        [&soap] {
            soap.exchange();
            // The new campaign's settings are not read; its presence is what counts.
            soap.selectPath(QStringLiteral("/Envelope/Body/addCampaignResponse/[1]/"));
        },
        unknownWriteOutcome(QStringLiteral("added")));
}
