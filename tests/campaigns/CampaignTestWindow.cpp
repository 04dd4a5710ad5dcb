/*
 * Joins a local HTTPS server to the driven window: tests queue replies, work the window, then read
 * back what the server received, counted from zero.
 */
#include "CampaignTestWindow.h"

CampaignTestWindow::CampaignTestWindow()
    : WindowDriver(ServiceBaseUri(server.baseUrl() + QStringLiteral("/api/adwords/v4")),
                   server.caCertificates())
{
}

void CampaignTestWindow::replyWith(const std::string& bodyContent)
{
    server.queueReply({200, "text/xml; charset=utf-8", TestHttpsServer::envelope(bodyContent)});
}

void CampaignTestWindow::replyWithFault(const std::string& faultstring)
{
    server.queueReply(
        {500, "text/xml; charset=utf-8", TestHttpsServer::faultEnvelope("soapenv:Server", faultstring)});
}

int CampaignTestWindow::requestCount() const
{
    return int(server.requests().size());
}

ReceivedCall CampaignTestWindow::request(int index) const
{
    return ReceivedCall(requestBody(index));
}

std::string CampaignTestWindow::requestBody(int index) const
{
    // at() throws for an index past the last request; a negative one turns into a huge size_t and
    // throws too.
    return server.requests().at(size_t(index)).body;
}
