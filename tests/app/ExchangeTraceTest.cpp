/*
 * Runs one SOAP exchange per case, against a loopback HTTPS server or a port that refuses, and
 * checks the text that the trace functions make of it. The client's start and finish signals feed
 * two strings in the fixture, which the test reads once the call has returned. Each string is
 * matched line by line against an ordered list of patterns that leave times and ports open. Both
 * are also searched for the password and the token, which must not appear.
 */
#include "ExchangeTrace.h"
#include "BuildSOAPHeader.h"
#include "CaseLabel.h"
#include "SoapClient.h"
#include "TestHttpsServer.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTcpServer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using testing::HasSubstr;
using testing::Not;

// What the server answers; none: the port refuses the connection.
struct TraceCase {
    const char* label;
    std::optional<TestHttpsServer::Reply> reply;
    // Patterns that lines of the exchange's end match, in this order (other lines may come between).
    std::vector<const char*> endLines;
    friend void PrintTo(const TraceCase& c, std::ostream* out) { *out << c.label; }
};

const std::string longPage = "<html><body>" + std::string(5000, 'x') + "</body></html>";

// A port on loopback that nothing listens on.
int closedPort()
{
    // listen() without a port number lets the system pick a free one. The port is read while the
    // probe still listens; the probe's destructor then closes it, so that a connection made next
    // is refused.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

// The lines of `text` that the patterns match, in order; the first pattern matched by none, otherwise.
std::optional<std::string> firstUnmatched(const QString& text, const std::vector<const char*>& patterns)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    qsizetype line = 0;
    for (const char* pattern : patterns) {
        // Anchored, so a pattern has to cover the whole line: an empty pattern matches only an
        // empty line, such as the one between headers and body.
        const QRegularExpression whole(QRegularExpression::anchoredPattern(QString::fromUtf8(pattern)));
        while (line < lines.size() && !whole.match(lines[line]).hasMatch()) {
            ++line;
        }
        if (line == lines.size()) {
            return pattern;
        }
        // Steps past the matched line, so that two equal patterns need two lines: with the lines
        // a, b, a, the patterns a, a end on the third.
        ++line;
    }
    return std::nullopt;
}

class ExchangeTraceTest : public testing::TestWithParam<TraceCase> {
protected:
    ExchangeTraceTest()
    {
        client.addCaCertificates(server.caCertificates());
        client.setTimeouts(5'000, 10'000);
        QObject::connect(&client, &SoapClient::exchangeStarted,
                         [this](const SoapExchange& exchange) { start += traceOfStart(exchange); });
        // Has to fire for failed exchanges as well, since the fault and refusal cases read their
        // ending from here.
        QObject::connect(&client, &SoapClient::exchangeFinished,
                         [this](const SoapExchange& exchange) { end += traceOfEnd(exchange); });
    }

    // One listing request with a password and a token, to the server or to a closed port.
    void exchange()
    {
        const QString url =
            GetParam().reply ? server.baseUrl() : QStringLiteral("https://127.0.0.1:%1").arg(closedPort());
        if (GetParam().reply) {
            server.queueReply(*GetParam().reply);
        }
        // The password and the token are spelled unlike anything else in the request, so finding
        // either in a trace means it was not masked.
        BuildSOAPHeader(client, ServiceBaseUri(url + QStringLiteral("/api/adwords/v4")),
                        {QStringLiteral("me@example.com"), QStringLiteral("client@example.com"),
                         QStringLiteral("s3cret"), QStringLiteral("T0KEN")});
        client.setOperation(QStringLiteral("getAllAdWordsCampaigns"));
        client.appendParameter(QStringLiteral("dummy"), QStringLiteral("1"));
        // Only SoapFault is swallowed; any other exception leaves the test body and fails the
        // test.
        try {
            client.exchange();
        } catch (const SoapFault&) {
            // The trace says how it ended.
        }
    }

    TestHttpsServer server;
    SoapClient client;
    QString start;
    QString end;
};

TEST_P(ExchangeTraceTest, OpensWithTheExchangeAndClosesWithItsEnd)
{
    exchange();
    const std::vector<const char*> startLines = {
        R"(>>> \d\d:\d\d:\d\d\.\d\d\d getAllAdWordsCampaigns https://127\.0\.0\.1:\d+/api/adwords/v4/CampaignService SOAPAction "")",
        R"(POST https://127\.0\.0\.1:\d+/api/adwords/v4/CampaignService)",
        R"(Content-Type: text/xml; charset=utf-8)",
        R"(SOAPAction: "")",
        R"(Accept-Encoding: identity)",
        R"(Content-Length: \d+)",
        "",
        R"(<soap:Envelope .*>)",
        R"(  <soap:Header>)",
        R"(    <password>\*\*\*</password>)",
        R"(    <token>\*\*\*</token>)",
        R"(      <dummy>1</dummy>)",
        R"(</soap:Envelope>)",
    };
    EXPECT_EQ(firstUnmatched(start, startLines), std::nullopt) << start.toStdString();
    EXPECT_EQ(firstUnmatched(end, GetParam().endLines), std::nullopt) << end.toStdString();
    EXPECT_TRUE(end.endsWith(QLatin1String("\n\n")));
    for (const QString& trace : {start, end}) {
        EXPECT_THAT(trace.toStdString(), Not(HasSubstr("s3cret")));
        EXPECT_THAT(trace.toStdString(), Not(HasSubstr("T0KEN")));
    }
}

// In the 404 case the body is cut after 4000 bytes: 12 of markup and 3988 of the x's. The full 12
// + 5000 + 14 = 5026 bytes round to 5.03 kB, and the closing line still gives the uncut size. That
// reply is not SOAP, so its fault text is the HTTP status, whereas the 500 case takes code and
// text from the envelope. A refused connection has no status line and counts 0 reply bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExchangeTraceTest,
    testing::Values(
        TraceCase{"reply",
                  TestHttpsServer::Reply{200, "text/xml; charset=utf-8",
                                         TestHttpsServer::envelope("<getAllAdWordsCampaignsResponse>"
                                                                   "<r><id>1</id></r>"
                                                                   "</getAllAdWordsCampaignsResponse>")},
                  {"HTTP 200 OK", "Content-Type: text/xml; charset=utf-8", "", R"(<soapenv:Envelope .*>)",
                   "  <soapenv:Body>", "    <getAllAdWordsCampaignsResponse>", "      <r>",
                   "        <id>1</id>", "</soapenv:Envelope>",
                   R"(<<< HTTP 200 OK, \d+ ms, request \d+ bytes, reply \d+ bytes)"}},
        TraceCase{
            "fault",
            TestHttpsServer::Reply{500, "text/xml; charset=utf-8",
                                   TestHttpsServer::faultEnvelope("soapenv:Server", "No such campaign")},
            {"HTTP 500 Internal Server Error", "", R"(<soapenv:Envelope .*>)", "    <soapenv:Fault>",
             "      <faultstring>No such campaign</faultstring>",
             R"(<<< HTTP 500 Internal Server Error, fault: soapenv:Server: No such campaign, \d+ ms, )"
             R"(request \d+ bytes, reply \d+ bytes)"}},
        TraceCase{
            "htmlPageOf404CutAtTheTracesSize",
            TestHttpsServer::Reply{404, "text/html", longPage},
            {"HTTP 404 Not Found", "Content-Type: text/html", "", "<html><body>x{3988}",
             R"(\[the first 4 kB of 5\.03 kB\])",
             R"(<<< HTTP 404 Not Found, fault: HTTP 404 Not Found, \d+ ms, request \d+ bytes, reply 5026 )"
             "bytes"}},
        TraceCase{"refusedConnection",
                  std::nullopt,
                  {R"(\(no reply: The connection to 127\.0\.0\.1:\d+ was refused\))",
                   R"(<<< failed before sending: The connection to 127\.0\.0\.1:\d+ was refused, \d+ ms, )"
                   R"(request \d+ bytes, reply 0 bytes)"}}),
    caseLabel);

}  // namespace
