// How replies, and the lack of them, end an exchange over TLS.
#include "CaseLabel.h"
#include "TlsExchangeFixture.h"

#include <QTcpServer>
#include <QTimer>

#include <gmock/gmock.h>

using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

using ReplyOverTls = TlsExchangeFixture;

// The envelope comes back with status 200, so the exchange ends without a fault and its reply
// stays with the client for selectPath().
TEST_F(ReplyOverTls, SucceedsAndKeepsTheReplyForSelection)
{
    server.setDefaultReply(
        {200, "text/xml",
         TestHttpsServer::envelope("<r:getAllAdWordsCampaignsResponse xmlns:r=\"urn:x\">"
                                   "<r:c><r:id>5</r:id></r:c></r:getAllAdWordsCampaignsResponse>")});
    setUpListing();
    client.exchange();
    EXPECT_TRUE(client.lastFault().isEmpty());
    // Steps name elements without their prefixes: [1] is the response's first child, here r:c, and
    // id then matches r:id.
    client.selectPath(QStringLiteral("/Envelope/Body/getAllAdWordsCampaignsResponse/[1]/id"));
    EXPECT_EQ(client.selectedText(), QStringLiteral("5"));
}

TEST_F(ReplyOverTls, SoapFaultFailsWithCodeAndStringAndLeavesNoReply)
{
    // A Fault in the body outranks the status: the text expected below is the fault's code and
    // string, not "HTTP 500".
    server.setDefaultReply(
        {500, "text/xml", TestHttpsServer::faultEnvelope("soap:Client", "Unknown campaign id 7")});
    setUpListing();
    EXPECT_EQ(exchangeFault(), "soap:Client: Unknown campaign id 7");
    // Not even the Body of the fault's envelope can be selected, since a fault is not kept as a
    // reply.
    EXPECT_THROW(client.selectPath(QStringLiteral("/Envelope/Body/")), SoapFault);
}

struct ReplyCase {
    const char* label;
    TestHttpsServer::Reply reply;
    const char* fault;  // exchange() fails with a text that holds this
};

// Each case runs the same exchange with another default reply; the suites below split them by what
// is wrong, the status or the body.
class FailingReply : public TlsExchangeFixture, public testing::WithParamInterface<ReplyCase> {};

TEST_P(FailingReply, FailsTheExchangeWithAClearText)
{
    server.setDefaultReply(GetParam().reply);
    setUpListing();
    EXPECT_THAT(exchangeFault(), HasSubstr(GetParam().fault));
    // A failed exchange leaves nothing selected, so the count is 0 rather than an error.
    EXPECT_EQ(client.selectedChildCount(), 0);
}

// An error status without a SOAP Fault in its body is told by its number and reason phrase. The
// last case shows that a sound envelope does not help: with no Fault in it, 502 is still the
// failure.
INSTANTIATE_TEST_SUITE_P(
    HttpErrors, FailingReply,
    testing::Values(
        ReplyCase{"unavailable", {503, "text/plain", "busy"}, "HTTP 503 Service Unavailable"},
        ReplyCase{"notFoundPage", {404, "text/html", "<html><body>no</body></html>"}, "HTTP 404 Not Found"},
        ReplyCase{
            "serverErrorWithoutEnvelope", {500, "text/xml", "<error/>"}, "HTTP 500 Internal Server Error"},
        ReplyCase{"envelopeWithoutFault",
                  {502, "text/xml", TestHttpsServer::envelope("<x/>")},
                  "HTTP 502 Bad Gateway"}),
    caseLabel);

// All of these arrive with status 200, so the body alone makes them fail. Blanks and line ends
// count as an empty reply. The truncated case keeps the first 80 bytes of an envelope, and the
// text names that same 80. The doctype case must fail for its DOCTYPE, although the rest of it is
// an envelope whose Body refers to the entity declared there.
INSTANTIATE_TEST_SUITE_P(
    Malformed, FailingReply,
    testing::Values(
        ReplyCase{"empty", {200, "text/xml", ""}, "empty reply"},
        ReplyCase{"blank", {200, "text/xml", " \r\n"}, "empty reply"},
        ReplyCase{"notXml", {200, "text/plain", "all good"}, "not XML"},
        ReplyCase{"truncated",
                  {200, "text/xml", TestHttpsServer::envelope("<x>").substr(0, 80)},
                  "reply ended early: its XML document stops after 80 bytes"},
        ReplyCase{"notAnEnvelope", {200, "text/xml", "<html><body/></html>"}, "not a SOAP envelope"},
        ReplyCase{"doctype",
                  {200, "text/xml",
                   "<!DOCTYPE e [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                   "<e:Envelope "
                   "xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"><e:Body>&x;</e:Body></e:Envelope>"},
                  "DOCTYPE"}),
    caseLabel);

TEST_F(ReplyOverTls, UntrustedCertificateFailsBeforeAnythingIsSentAndEndsWithTheCallersHint)
{
    server.setDefaultReply(okReply());
    SoapClient stranger;  // trusts only the system's CAs
    stranger.setTimeouts(5'000, 10'000);
    stranger.setUntrustedCertificateHint(QStringLiteral("trust a private CA with --ca"));
    // Unlike the client of the test below that gets deleted, this one is set up without
    // addCaCertificates(), which is what makes the handshake fail.
    BuildSOAPHeader(stranger, base, {});
    stranger.setOperation(QStringLiteral("getAllAdWordsCampaigns"));
    try {
        stranger.exchange();
        ADD_FAILURE() << "an untrusted server was accepted";
    } catch (const SoapFault& fault) {
        // The text opens with host and port and closes with the hint; the reason in between is
        // left unchecked.
        EXPECT_THAT(
            fault.what(),
            StartsWith(QStringLiteral("The certificate of the service at 127.0.0.1:%1 is not trusted: ")
                           .arg(server.port())
                           .toStdString()));
        EXPECT_THAT(fault.what(), testing::EndsWith("; trust a private CA with --ca"));
        EXPECT_EQ(fault.kind(), SoapFault::Kind::UntrustedCertificate);
    }
    // The handshake failed before any HTTP request was written, so the server has recorded none.
    EXPECT_TRUE(server.requests().empty());

    // Trust added afterwards holds for the next exchange, not the one the refused connection had.
    stranger.addCaCertificates(server.caCertificates());
    // Neither the header nor the operation is set again: the request made ready before the refusal
    // is still there to be sent. The count of 1 below is this exchange alone.
    stranger.exchange();
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(ReplyOverTls, RefusedConnectionIsNamed)
{
    // Listening without a port number makes the system pick a free one. The port is read before
    // close(), as serverPort() gives 0 once the socket no longer listens; after close() nothing
    // answers there and the connection is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    setUpListing();
    client.setServiceUrl(QStringLiteral("https://127.0.0.1:%1/api/adwords/v4/CampaignService").arg(port));
    EXPECT_THAT(exchangeFault(), HasSubstr("refused"));
}

TEST_F(ReplyOverTls, PlainHttpUrlIsNeverUsed)
{
    setUpListing();
    // Only the scheme changes, so host and port still lead to the running server; that it records
    // no request shows the URL was refused before anything was sent.
    client.setServiceUrl(server.baseUrl().replace(QStringLiteral("https:"), QStringLiteral("http:")));
    EXPECT_THAT(exchangeFault(), HasSubstr("not an https URL"));
    EXPECT_TRUE(server.requests().empty());
}

// quietMs limits how long the service may send nothing, wholeMs how long the complete reply may
// take. Each case makes one of them short and leaves the other at 10 seconds, so the text tells
// which one ran out.
struct TimeoutCase {
    const char* label;
    int quietMs;
    int wholeMs;
    const char* fault;
};

class HeldReply : public TlsExchangeFixture, public testing::WithParamInterface<TimeoutCase> {
protected:
    // Runs before the base fixture is torn down, and also when an expectation failed, so the
    // server is never left holding a reply.
    ~HeldReply() override { server.release(); }
};

TEST_P(HeldReply, TimesOut)
{
    // The final true makes the server hold this reply until release(), so neither time limit can
    // be met.
    server.queueReply({200, "text/xml", okReply().body, 0, true});
    setUpListing();
    client.setTimeouts(GetParam().quietMs, GetParam().wholeMs);
    EXPECT_THAT(exchangeFault(), HasSubstr(GetParam().fault));
    EXPECT_FALSE(client.isExchanging());
}

INSTANTIATE_TEST_SUITE_P(
    Limits, HeldReply,
    testing::Values(TimeoutCase{"quiet", 300, 10'000, "no data from the service for 300 ms"},
                    TimeoutCase{"whole", 10'000, 400, "no complete reply within 400 ms"}),
    caseLabel);

TEST_F(ReplyOverTls, AbortFromAHandlerCancelsAHeldExchange)
{
    server.queueReply({200, "text/xml", okReply().body, 0, true});
    // The queued reply is used first; this one answers the second exchange at the end of the test.
    server.setDefaultReply(okReply());
    setUpListing();
    bool nestedRefused = false;
    // The timer has to be started first, because exchange() returns only when it is over. It
    // handles events while it waits, which is how this handler gets to run in the middle of it.
    QTimer::singleShot(200, &client, [this, &nestedRefused] {
        EXPECT_TRUE(client.isExchanging());
        // The nested call must throw at once and leave the running exchange alone. It is caught
        // here because an exception must not pass through Qt's event loop.
        try {
            client.exchange();
        } catch (const SoapFault& fault) {
            nestedRefused = std::string(fault.what()).find("already running") != std::string::npos;
        }
        // Makes the outer exchange() throw, with the text expected below.
        client.abort();
    });
    EXPECT_THAT(exchangeFault(), HasSubstr("cancelled"));
    EXPECT_TRUE(nestedRefused);
    EXPECT_FALSE(client.isExchanging());

    server.release();
    setUpListing();
    client.exchange();  // the client stays usable
    EXPECT_TRUE(client.lastFault().isEmpty());
}

TEST_F(ReplyOverTls, ClientDeletedByAHandlerEndsItsExchange)
{
    server.queueReply({200, "text/xml", okReply().body, 0, true});
    // Owned by the timer's handler, which deletes it while exchange() is still on the stack. From
    // then on neither exchange() nor this test may touch the object; the catch block uses only the
    // fault.
    auto* doomed = new SoapClient;
    doomed->addCaCertificates(server.caCertificates());
    BuildSOAPHeader(*doomed, base, {});
    doomed->setOperation(QStringLiteral("getAllAdWordsCampaigns"));
    QTimer::singleShot(200, [doomed] { delete doomed; });
    try {
        doomed->exchange();
        ADD_FAILURE() << "the exchange of a deleted client went on";
    } catch (const SoapFault& fault) {
        EXPECT_THAT(fault.what(), HasSubstr("cancelled"));
    }
    // This fixture has no destructor that releases the held reply, as HeldReply has, so it is done
    // by hand.
    server.release();
}

// A reply body of exactly `bytes` bytes.
std::string envelopeOfSize(size_t bytes)
{
    // Measures what the envelope takes without filling, so that one x for each missing byte gives
    // the exact size. bytes must not be less than that, or the unsigned subtraction wraps round.
    const std::string empty = TestHttpsServer::envelope("<p></p>");
    return TestHttpsServer::envelope("<p>" + std::string(bytes - empty.size(), 'x') + "</p>");
}

TEST_F(ReplyOverTls, ReplyUpToTheLimitIsTakenAndOneByteMoreIsRefused)
{
    // The limit is inclusive: 2000 bytes pass and 2001 fail. The two replies are queued in the
    // order of the two exchanges below.
    client.setMaxReplyBytes(2'000);
    server.queueReply({200, "text/xml", envelopeOfSize(2'000)});
    server.queueReply({200, "text/xml", envelopeOfSize(2'001)});
    setUpListing();
    client.exchange();
    setUpListing();
    EXPECT_THAT(exchangeFault(), HasSubstr("larger than the limit of 2000 bytes"));
}

TEST_F(ReplyOverTls, OneConnectionCarriesSuccessiveRequests)
{
    server.setDefaultReply(okReply());
    for (int i = 0; i < 20; ++i) {
        setUpListing();
        client.exchange();
    }
    EXPECT_EQ(server.requests().size(), 20u);
    // All 20 requests shared one connection: it is kept open from one exchange to the next.
    EXPECT_EQ(server.distinctConnections(), 1);
}

}  // namespace
