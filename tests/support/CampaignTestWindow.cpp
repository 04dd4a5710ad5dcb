/*
 * Points the window at its own server's address and hands it that server's CA.
 */
#include "CampaignTestWindow.h"

CampaignTestWindow::CampaignTestWindow()
    : WindowDriver(ServiceBaseUri(server.baseUrl() + QStringLiteral("/api/adwords/v4")),
                   server.caCertificates())
{
}
