#include "CampaignCreation.h"

#include "CampaignRequest.h"
#include "Form1.h"
#include "ResultText.h"

QString addCampaign(Form1& form, const QString& campaign)
{
    prepareCampaignRequest(form, QStringLiteral("addCampaign"), campaign);
    return resultText(
        form.SOAP1, QStringLiteral("Ok."),
        [&form] {
            form.SOAP1.exchange();
            // The new campaign's settings are not read; its presence is what counts.
            form.SOAP1.selectPath(QStringLiteral("/Envelope/Body/addCampaignResponse/[1]/"));
        },
        unknownWriteOutcome(QStringLiteral("added")));
}

void onAddNewClicked(Form1& form)
{
    form.runCommand([&form] { return addCampaign(form, QString::fromLatin1(testCampaignFragment)); });
}
