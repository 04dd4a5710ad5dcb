/*
 * Wraps canned content in SOAP envelopes for the test server to send, and reads back the requests
 * it recorded, by index from 0.
 */
#include "CannedReplyServer.h"

void CannedReplyServer::replyWith(const std::string& bodyContent)
{
    server.queueReply({200, "text/xml; charset=utf-8", TestHttpsServer::envelope(bodyContent)});
}

void CannedReplyServer::replyWithFault(const std::string& faultstring)
{
    server.queueReply(
        {500, "text/xml; charset=utf-8", TestHttpsServer::faultEnvelope("soapenv:Server", faultstring)});
}

int CannedReplyServer::requestCount() const
{
    return int(server.requests().size());
}

ReceivedCall CannedReplyServer::request(int index) const
{
    return ReceivedCall(requestBody(index));
}

std::string CannedReplyServer::requestBody(int index) const
{
    // A negative index becomes a huge size_t, so at() refuses it like one past the last request.
    return server.requests().at(size_t(index)).body;
}
