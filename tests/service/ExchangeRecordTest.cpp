/*
 * Runs SOAP exchanges against a local HTTPS server that answers as scripted, and checks the record
 * that the client emits for each of them. A reply is queued before the exchange it answers. The
 * fixture copies the records of the client's two signals into started and finished, and the tests
 * compare those copies. The cases cover numbering, masking of the password and the token, cutting
 * of a large body, and the outcome told for different endings.
 */
#include "MisbehavingHttpsServer.h"
#include "TlsExchangeFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Server = MisbehavingHttpsServer;
using testing::HasSubstr;
using testing::Not;

// The password and the token are spelled unlike anything else in the messages, so finding "s3cret"
// or "T0KEN" in a record means that a secret got through.
const AccountCredentials account{QStringLiteral("me@example.com"), QStringLiteral("client@example.com"),
                                 QStringLiteral("s3cret-pw"), QStringLiteral("T0KEN-xyz")};

std::string envelopeAround(const std::string& bodyContent)
{
    return "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body>"
           + bodyContent + "</soapenv:Body></soapenv:Envelope>";
}

std::string okResponse(const std::string& headers, const std::string& body)
{
    // The length is counted from the body, so a reply is complete unless a test cuts it. Extra
    // headers come last and must each bring their own CRLF.
    return Server::response(
        "Content-Type: text/xml\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + headers, body);
}

// Every part of a record as text, to look for a secret in.
std::string allOf(const SoapExchange& exchange)
{
    QStringList parts{exchange.operation,
                      exchange.endpoint,
                      exchange.soapAction,
                      exchange.reasonPhrase,
                      exchange.failure,
                      QString::fromUtf8(exchange.request.kept),
                      QString::fromUtf8(exchange.reply.kept)};
    for (const auto* headers : {&exchange.requestHeaders, &exchange.replyHeaders}) {
        for (const auto& [name, value] : *headers) {
            parts << QString::fromLatin1(name + ": " + value);
        }
    }
    // The line break keeps the end of one part and the start of the next from forming a match that
    // neither holds.
    return parts.join(QLatin1Char('\n')).toStdString();
}

class ExchangeRecord : public TlsExchangeWith<MisbehavingHttpsServer> {
protected:
    ExchangeRecord()
    {
        // push_back() copies the record, so a started one keeps the state of that moment.
        QObject::connect(&client, &SoapClient::exchangeStarted,
                         [this](const SoapExchange& exchange) { started.push_back(exchange); });
        QObject::connect(&client, &SoapClient::exchangeFinished,
                         [this](const SoapExchange& exchange) { finished.push_back(exchange); });
        setUpListing(account);
    }

    void exchangeIgnoringFaults()
    {
        // Only SoapFault is swallowed: an exception of another type still fails the test.
        try {
            client.exchange();
        } catch (const SoapFault&) {
            // the record says how it ended
        }
    }

    std::vector<SoapExchange> started;
    std::vector<SoapExchange> finished;
};

TEST_F(ExchangeRecord, StartsWithTheRequestAndEndsWithTheReply)
{
    server.queueReply({okResponse("X-Served-By: test\r\n", envelopeAround("<r/>"))});
    client.exchange();
    client.setRepeatable(true);
    server.queueReply({okResponse("", envelopeAround("<r/>"))});
    client.exchange();

    ASSERT_EQ(started.size(), 2u);
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_EQ(started[0].number, 1u);
    EXPECT_EQ(finished[1].number, 2u);
    // The copy was taken before an answer came, so the outcome is Running and the status 0,
    // although the same exchange later ends with 200.
    EXPECT_EQ(started[0].outcome, SoapExchange::Outcome::Running);
    EXPECT_EQ(started[0].status, 0);
    EXPECT_EQ(started[0].operation, QStringLiteral("getAllAdWordsCampaigns"));
    EXPECT_EQ(started[0].endpoint, base.endpoint());
    const SoapExchange& done = finished[0];
    EXPECT_EQ(done.outcome, SoapExchange::Outcome::Reply);
    EXPECT_EQ(done.statusLine(), QStringLiteral("HTTP 200 OK"));
    EXPECT_TRUE(done.failure.isEmpty());
    EXPECT_GE(done.durationMs, 0);
    EXPECT_THAT(done.replyHeaders, testing::Contains(SoapExchange::Header{"X-Served-By", "test"}));
    EXPECT_EQ(done.reply.kept.toStdString(), envelopeAround("<r/>"));
    EXPECT_EQ(done.reply.size, qint64(envelopeAround("<r/>").size()));
    EXPECT_FALSE(done.reply.isCut());
    EXPECT_FALSE(done.request.isCut());
    EXPECT_THAT(done.requestHeaders, testing::Contains(SoapExchange::Header{"SOAPAction", "\"\""}));
}

TEST_F(ExchangeRecord, MasksTheSecretsWhereverTheyAppear)
{
    // A reply that echoes them, in a header, in its body outside any SOAP Header, and in its fault.
    const std::string fault = "<soapenv:Fault><faultcode>soapenv:Client</faultcode><faultstring>Bad token "
                              "T0KEN-xyz</faultstring><detail><p>s3cret-pw</p></detail></soapenv:Fault>";
    server.queueReply({okResponse("X-Echo: s3cret-pw T0KEN-xyz\r\n", envelopeAround(fault))});
    exchangeIgnoringFaults();

    ASSERT_EQ(finished.size(), 1u);
    const SoapExchange& done = finished[0];
    EXPECT_EQ(done.outcome, SoapExchange::Outcome::Fault);
    // The search is for the start of each secret, so a partly masked one is found as well.
    EXPECT_THAT(allOf(done), Not(HasSubstr("s3cret")));
    EXPECT_THAT(allOf(done), Not(HasSubstr("T0KEN")));
    EXPECT_THAT(allOf(started[0]), Not(HasSubstr("s3cret")));
    EXPECT_THAT(done.request.kept.toStdString(), HasSubstr("<password>***</password>"));
    EXPECT_THAT(done.reply.kept.toStdString(), HasSubstr("<faultstring>Bad token ***</faultstring>"));
    // The two secrets are masked one by one and the space between them stays.
    EXPECT_THAT(done.replyHeaders, testing::Contains(SoapExchange::Header{"X-Echo", "*** ***"}));
    EXPECT_EQ(done.failure, QStringLiteral("soapenv:Client: Bad token ***"));
}

TEST_F(ExchangeRecord, KeepsTheFirstPartOfALargeReplyAndItsSize)
{
    // The kept part ends in the middle of the echoed password: what of it is kept is masked too.
    const std::string head = "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                             "<soapenv:Body><r>";
    // The filler makes the text before the password keptBodyBytes - 4 bytes long, so the cut falls
    // after its fourth byte: "s3cr" is inside the kept part and "et-pw" outside.
    std::string body = head + std::string(std::size_t(SoapExchange::keptBodyBytes) - head.size() - 4, 'x')
                       + "s3cret-pw" + std::string(500'000, 'y') + "</r></soapenv:Body></soapenv:Envelope>";
    server.queueReply({okResponse("", body)});
    client.exchange();

    ASSERT_EQ(finished.size(), 1u);
    const SoapExchange::Body& reply = finished[0].reply;
    EXPECT_EQ(reply.size, qint64(body.size()));
    // The four kept bytes "s3cr" become three asterisks, so keptSize tells how much of the reply
    // was kept, not how long the masked text is.
    EXPECT_EQ(reply.keptSize, SoapExchange::keptBodyBytes);
    EXPECT_TRUE(reply.isCut());
    EXPECT_TRUE(reply.kept.endsWith("xxx***")) << reply.kept.right(20).toStdString();
    EXPECT_EQ(finished[0].outcome, SoapExchange::Outcome::Reply);
}

TEST_F(ExchangeRecord, ToldByHowTheExchangeEnded)
{
    // Nothing listens: not sent.
    client.setServiceUrl(QStringLiteral("https://127.0.0.1:1/x"));
    exchangeIgnoringFaults();
    // The request taken, the reply cut: what the service did is not known; what came of it is kept.
    client.resetClient();
    // The set-up is made again after the reset, and the next exchange reaches the test server once
    // more. The recording connections outlive the reset, so finished goes on growing.
    setUpListing(account);
    client.setRepeatable(false);
    const std::string cutReply = okResponse("", envelopeAround("<r>123456789</r>"));
    // The last 20 bytes are the 19 of "</soapenv:Envelope>" and the ">" before them.
    // Content-Length still promises the whole body, so the close comes too early.
    server.queueReply({cutReply, cutReply.size() - 20, Server::Ending::Close});
    exchangeIgnoringFaults();
    // An HTTP error with a page of its own: the service's answer.
    client.resetClient();
    setUpListing(account);
    server.queueReply({"HTTP/1.1 502 Bad Gateway\r\nContent-Type: text/html\r\nContent-Length: 9\r\n\r\n"
                       "<p>no</p>"});
    exchangeIgnoringFaults();

    ASSERT_EQ(finished.size(), 3u);
    EXPECT_EQ(finished[0].outcome, SoapExchange::Outcome::NotSent);
    EXPECT_EQ(finished[0].status, 0);
    EXPECT_THAT(finished[0].failure.toStdString(), HasSubstr("was refused"));
    EXPECT_EQ(finished[1].outcome, SoapExchange::Outcome::Unknown);
    // The status line came before the cut, so the status is known although the outcome is Unknown.
    EXPECT_EQ(finished[1].status, 200);
    EXPECT_EQ(finished[1].reply.kept.toStdString(),
              envelopeAround("<r>123456789</r>").substr(0, envelopeAround("<r>123456789</r>").size() - 20));
    EXPECT_THAT(finished[1].failure.toStdString(), HasSubstr("ended after the request was sent"));
    EXPECT_EQ(finished[2].outcome, SoapExchange::Outcome::Fault);
    EXPECT_EQ(finished[2].statusLine(), QStringLiteral("HTTP 502 Bad Gateway"));
    EXPECT_EQ(finished[2].reply.kept, QByteArray("<p>no</p>"));
    // The page holds no SOAP Fault to quote, so the status line serves as the failure text.
    EXPECT_EQ(finished[2].failure, QStringLiteral("HTTP 502 Bad Gateway"));
}

}  // namespace
