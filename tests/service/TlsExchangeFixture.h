#pragma once

#include "BuildSOAPHeader.h"
#include "ServiceBaseUri.h"
#include "SoapClient.h"
#include "TestHttpsServer.h"

#include <gtest/gtest.h>

// A client that trusts the test server's CA, set up for requests to it the way every campaign command
// sets up its requests. Time-outs are short enough for a failing test to end soon. `Server` is one of the
// test HTTPS servers.
template <class Server> class TlsExchangeWith : public ::testing::Test {
protected:
    TlsExchangeWith()
    {
        client.addCaCertificates(server.caCertificates());
        client.setTimeouts(5'000, 10'000);
    }

    // BuildSOAPHeader with `credentials`, then a listing request, which changes nothing and so may be
    // repeated.
    void setUpListing(const AccountCredentials& credentials = {})
    {
        BuildSOAPHeader(client, base, credentials);
        client.setOperation(QStringLiteral("getAllAdWordsCampaigns"));
        client.appendParameter(QStringLiteral("dummy"), QStringLiteral("1"));
        client.setRepeatable(true);
    }

    static TestHttpsServer::Reply okReply()
    {
        return {200, "text/xml; charset=utf-8",
                TestHttpsServer::envelope("<getAllAdWordsCampaignsResponse xmlns=\"urn:x\"/>")};
    }

    // The fault text exchange() throws; fails the test when it does not throw.
    std::string exchangeFault()
    {
        try {
            client.exchange();
        } catch (const SoapFault& fault) {
            EXPECT_EQ(client.lastFault(), fault.text());
            return fault.what();
        }
        ADD_FAILURE() << "exchange() did not fail";
        return {};
    }

    Server server;
    ServiceBaseUri base{server.baseUrl() + QStringLiteral("/api/adwords/v4")};
    SoapClient client;
};

using TlsExchangeFixture = TlsExchangeWith<TestHttpsServer>;
