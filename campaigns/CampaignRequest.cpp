#include "CampaignRequest.h"

#include "Form1.h"

void startRequest(Form1& form, const QString& operation)
{
    BuildSOAPHeader(form.SOAP1, form.serviceBaseUri(), form.accountCredentials());
    form.SOAP1.setOperation(operation);
}

void prepareCampaignRequest(Form1& form, const QString& operation, const QString& campaign)
{
    startRequest(form, operation);
    form.SOAP1.setValueMode(1);
    form.SOAP1.appendParameter(QStringLiteral("campaign"), campaign);
    form.SOAP1.prepareRequest();
}
