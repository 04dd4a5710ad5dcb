#include "BuildSOAPHeader.h"
#include "SoapClient.h"
#include "TestHttpsServer.h"

#include <QCoreApplication>
#include <QTimer>

#include <gmock/gmock.h>

namespace {

// QCoreApplication::exit() ends every running event loop, the exchange's too; the exchange must then
// end as a fault, not return as if the reply had come.
TEST(ApplicationExit, DuringAnExchangeFailsItCleanly)
{
    TestHttpsServer server;
    server.queueReply({200, "text/xml", TestHttpsServer::envelope("<r/>"), 0, true});
    SoapClient client;
    client.addCaCertificates(server.caCertificates());
    BuildSOAPHeader(client, ServiceBaseUri(server.baseUrl()), {});
    client.setOperation(QStringLiteral("getAllAdWordsCampaigns"));
    QTimer::singleShot(200, [] { QCoreApplication::exit(0); });
    try {
        client.exchange();
        ADD_FAILURE() << "the exchange returned as if it had a reply";
    } catch (const SoapFault& fault) {
        EXPECT_THAT(fault.what(), testing::HasSubstr("cancelled"));
    }
    EXPECT_FALSE(client.isExchanging());
    server.release();
}

}  // namespace
