/*
 * Sets up requests on the form's SOAP client, the header always before the operation's name.
 */
#include "CampaignRequest.h"

#include "Form1.h"

namespace {

void startRequest(Form1& form, const QString& operation)
{
    BuildSOAPHeader(form.SOAP1, form.serviceBaseUri(), form.accountCredentials());
    form.SOAP1.setOperation(operation);
}

}  // namespace

void startQuery(Form1& form, const QString& operation)
{
    startRequest(form, operation);
    form.SOAP1.setRepeatable(true);
}

void prepareCampaignRequest(Form1& form, const QString& operation, const QString& campaign)
{
    startRequest(form, operation);
    // Set ahead of the parameter it is for, whose value is markup.
    form.SOAP1.setValueMode(1);
    form.SOAP1.appendParameter(QStringLiteral("campaign"), campaign);
    form.SOAP1.prepareRequest();
}

QString unknownWriteOutcome(const QString& done)
{
    // With "added" this reads "the campaign may or may not have been added".
    return QStringLiteral("the campaign may or may not have been %1; Connect lists what the service holds")
        .arg(done);
}
