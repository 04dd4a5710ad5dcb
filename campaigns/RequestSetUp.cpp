/*
 * Sets up the two kinds of request on one shared start, credentials header first and operation
 * name second. A query is then marked repeatable; a write leaves that mark unset, takes its
 * fragment and is built straight away.
 */
#include "RequestSetUp.h"

namespace {

void startRequest(const CampaignRequests& requests, const QString& operation)
{
    BuildSOAPHeader(requests.soap, requests.service, requests.credentials());
    requests.soap.setOperation(operation);
}

}  // namespace

void startQuery(const CampaignRequests& requests, const QString& operation)
{
    startRequest(requests, operation);
    requests.soap.setRepeatable(true);
}

void prepareCampaignRequest(const CampaignRequests& requests, const QString& operation,
                            const QString& campaign)
{
    startRequest(requests, operation);
    // Mode 1 is what has the fragment taken as markup, so its tags become elements of the request.
    requests.soap.setValueMode(1);
    requests.soap.appendParameter(QStringLiteral("campaign"), campaign);
    requests.soap.prepareRequest();
}

QString unknownWriteOutcome(const QString& done)
{
    return QStringLiteral("the campaign may or may not have been %1; Connect lists what the service holds")
        .arg(done);
}
