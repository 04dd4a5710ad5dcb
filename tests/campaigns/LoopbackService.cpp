/*
 * Ties requests to the loopback server through a credentials callback that captures this object,
 * which must outlive them.
 */
#include "LoopbackService.h"

LoopbackService::LoopbackService()
    : service(server.baseUrl() + QStringLiteral("/api/adwords/v4"))
{
    soap.addCaCertificates(server.caCertificates());
}

CampaignRequests LoopbackService::requests()
{
    return {soap, service, [this] {
                ++credentialReads;
                return credentials;
            }};
}
