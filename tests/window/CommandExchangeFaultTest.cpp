// Each command against a service that misbehaves as networks do, counted at the wire: how many times the
// server received the command's request, and what the status line then reads. A write (Update, Add New)
// reaches the service at most once, whatever happens to the connection, and says when its outcome is
// unknown; a read may be sent once more. A connection that the service closed while the window sat idle
// is no fault: the next command goes out once on a fresh one and succeeds.
#include "MisbehavingHttpsServer.h"
#include "TestHttpsServer.h"
#include "WindowDriver.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace {

using Server = MisbehavingHttpsServer;
using Ending = Server::Ending;

const QStringList spring{"42", "Spring", "Active", "2005-01-01", "2005-12-31", "5000000", "", ""};

// A whole reply with status 200 that holds `body` as it stands, compressed as `encoding` says, kept open
// for the next request.
Server::Reply wholeReply(const std::string& body, const std::string& encoding = "")
{
    const std::string encodingHeader = encoding.empty() ? "" : "Content-Encoding: " + encoding + "\r\n";
    return {Server::response("Content-Type: text/xml\r\nContent-Length: " + std::to_string(body.size())
                                 + "\r\n" + encodingHeader,
                             body)};
}

// A whole reply to one request, its envelope holding `bodyContent`.
Server::Reply answer(const std::string& bodyContent)
{
    return wholeReply(TestHttpsServer::envelope(bodyContent));
}

const std::string statsBody = "<getCampaignStatsResponse><getCampaignStatsReturn><averagePosition>2.5"
                              "</averagePosition><impressions>100</impressions><clicks>7</clicks>"
                              "<conversions>1</conversions><conversionRate>0.14</conversionRate><cost>350000"
                              "</cost></getCampaignStatsReturn></getCampaignStatsResponse>";

// A reply whose head and the first ten bytes of its body go out, then the connection ends.
Server::Reply cutAnswer(Ending ending)
{
    Server::Reply reply = answer(statsBody);
    reply.sentBytes = reply.bytes.find("\r\n\r\n") + 4 + 10;
    reply.ending = ending;
    return reply;
}

enum class Effect { Reads, Writes };

struct Operation {
    const char* name;
    Effect effect;
    const char* done;                  // what a write did: "added", "updated"
    std::vector<std::string> replies;  // what answers the command's requests, in order
    QString successText;
    std::function<void(WindowDriver&)> run;
};

const std::vector<Operation>& operations()
{
    static const std::vector<Operation> all{
        {"connect",
         Effect::Reads,
         "",
         {"<getAllAdWordsCampaignsResponse/>"},
         "Ok.",
         [](WindowDriver& window) { window.press(control<QPushButton>(window.form, "cmdGetAll")); }},
        // A fault ends the click at its first query, so that each try of it is one request.
        {"click",
         Effect::Reads,
         "",
         {"<getOptimizeAdServingResponse><getOptimizeAdServingReturn>true</getOptimizeAdServingReturn>"
          "</getOptimizeAdServingResponse>",
          statsBody},
         "Querying web service...",
         [](WindowDriver& window) {
             window.showRows({spring});
             window.click(0);
         }},
        {"update",
         Effect::Writes,
         "updated",
         {"<updateCampaignResponse/>"},
         "Campaign updated.",
         [](WindowDriver& window) {
             window.showRows({spring});
             window.select(0);
             window.press(control<QPushButton>(window.form, "cmdUpdateCampaign"));
         }},
        {"addNew",
         Effect::Writes,
         "added",
         {"<addCampaignResponse><addCampaignReturn><id>77</id></addCampaignReturn></addCampaignResponse>"},
         "Ok.",
         [](WindowDriver& window) { window.press(control<QPushButton>(window.form, "cmdAddNew")); }},
    };
    return all;
}

// What the status line reads after a write whose outcome is unknown, `failure` before the words for it.
QString unknownOutcome(const Operation& operation, const QString& failure)
{
    return failure
           + QStringLiteral(
                 "; the campaign may or may not have been %1; Connect lists what the service holds")
                 .arg(QLatin1String(operation.done));
}

// How a write's failure begins when the connection ended, `detail` after this first clause.
QString sentThenEnded(const QString& detail)
{
    return QStringLiteral("Error: The connection to %peer ended after the request was sent and before the "
                          "reply was complete")
           + detail;
}

struct Fault {
    const char* name;
    Server::Reply reply;  // answers every request
    int readSends;        // how often a read's request arrives
    QString readText;     // the status line after a read, "%peer" for the server's host and port
    QString writeText;    // and after a write, before the words for its unknown outcome
};

const std::vector<Fault>& faults()
{
    static const std::string cutEnvelope = TestHttpsServer::envelope(statsBody).substr(0, 120);
    static const std::vector<Fault> all{
        {"TakesTheRequestThenCloses", Server::takeThenClose(), 2,
         "Error: The service at %peer closed the connection before replying", sentThenEnded("")},
        {"TakesTheRequestThenResets", Server::takeThenReset(), 2,
         "Error: The service at %peer closed the connection before replying", sentThenEnded("")},
        {"ClosesDuringTheReply", cutAnswer(Ending::Close), 1,
         "Error: The connection to %peer ended in the middle of the service's reply: 10 of \\d+ bytes of its "
         "body had arrived",
         sentThenEnded(": 10 of \\d+ bytes of the reply's body had arrived")},
        {"ResetsDuringTheReply", cutAnswer(Ending::Reset), 1,
         "Error: The connection to %peer ended in the middle of the service's reply: 10 of \\d+ bytes of its "
         "body had arrived",
         sentThenEnded(": 10 of \\d+ bytes of the reply's body had arrived")},
        {"StallsUntilTimedOut", Server::neverAnswer(), 1,
         "Error: The exchange with %peer timed out: no data from the service for 1 s",
         sentThenEnded(": the exchange timed out, no data from the service for 1 s")},
        {"BreaksTlsAfterTheRequest",
         {"", 0, Ending::BreakTls},
         1,
         "Error: The exchange with %peer failed: Error while reading: .+",
         sentThenEnded(": Error while reading: .+")},
        // A whole reply of success that cannot be read, as a proxy or a broken service sends: the
        // service took the request, and what it did is not known.
        {"AnswersWithACutEnvelope", wholeReply(cutEnvelope), 1,
         "Error: The service's reply ended early: its XML document stops after 120 bytes",
         "Error: The service's reply ended early: its XML document stops after 120 bytes"},
        {"AnswersWithCutGzip",
         wholeReply(Server::compressed(cutEnvelope, Server::Compression::Gzip).substr(0, 40), "gzip"), 1,
         "Error: The service's reply ended early: its gzip data stops after 40 bytes",
         "Error: The service's reply ended early: its gzip data stops after 40 bytes"},
        {"AnswersInAnEncodingItCannotRead", wholeReply(cutEnvelope, "br"), 1,
         "Error: The service's reply is in the content encoding \"br\", which this client cannot decode",
         "Error: The service's reply is in the content encoding \"br\", which this client cannot decode"},
        {"AnswersWithAPageOfItsOwn", wholeReply("<html><body>Service Unavailable</body></html>"), 1,
         "Error: The service's reply is not a SOAP envelope \\(its root element is <html>\\)",
         "Error: The service's reply is not a SOAP envelope \\(its root element is <html>\\)"},
    };
    return all;
}

QString withPeer(QString pattern, const QString& peer)
{
    return pattern.replace(QLatin1String("%peer"), QRegularExpression::escape(peer));
}

bool matchesWhole(const QString& text, const QString& pattern)
{
    return QRegularExpression(QLatin1Char('^') + pattern + QLatin1Char('$')).match(text).hasMatch();
}

// A loopback URL that nothing listens on.
QString closedPortUrl()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return QStringLiteral("https://127.0.0.1:%1").arg(probe.serverPort());
}

// The window against a misbehaving server, with time-outs short enough for a stalled row.
struct FaultyService {
    enum class Target {
        Server,           // the server, its CA trusted
        UntrustedServer,  // the server, its CA not trusted
        ClosedPort,       // a port that nothing listens on
    };

    explicit FaultyService(Target target = Target::Server)
        : url(target == Target::ClosedPort ? closedPortUrl() : server.baseUrl())
        , window(ServiceBaseUri(url + QStringLiteral("/api/adwords/v4")),
                 target == Target::Server ? server.caCertificates() : QList<QSslCertificate>())
    {
        control<SoapClient>(window.form, "SOAP1")->setTimeouts(1'000, 5'000);
    }

    QString peer() const { return url.mid(int(qstrlen("https://"))); }
    int received() const { return int(server.requestHeads().size()); }

    Server server;
    QString url;
    WindowDriver window;
};

}  // namespace

class CommandExchangeFaultTest : public QObject {
    Q_OBJECT

private slots:
    void operationMeetsFault_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("fault");
        for (int o = 0; o < int(operations().size()); ++o) {
            for (int f = 0; f < int(faults().size()); ++f) {
                QTest::addRow("%sWhenTheServer%s", operations()[o].name, faults()[f].name) << o << f;
            }
        }
    }
    void operationMeetsFault()
    {
        QFETCH(int, operation);
        QFETCH(int, fault);
        const Operation& op = operations()[size_t(operation)];
        const Fault& broken = faults()[size_t(fault)];
        FaultyService service;
        service.server.setDefaultReply(broken.reply);

        op.run(service.window);
        QTRY_VERIFY(service.window.isIdle());

        const QString status = service.window.form.statusText();
        qInfo("%s x %s -> %d request(s), \"%s\"", op.name, broken.name, service.received(),
              qPrintable(status));
        const bool writes = op.effect == Effect::Writes;
        QCOMPARE(service.received(), writes ? 1 : broken.readSends);
        const QString pattern =
            withPeer(writes ? unknownOutcome(op, broken.writeText) : broken.readText, service.peer());
        QVERIFY2(matchesWhole(status, pattern),
                 qPrintable(status + QStringLiteral("\ndoes not match\n") + pattern));
    }

    // A request that never left (the connection refused, the certificate not trusted) says only that, for a
    // write too: nothing can have been applied.
    void requestThatNeverLeft_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("pattern");
        for (int o = 0; o < int(operations().size()); ++o) {
            QTest::addRow("%sWhenTheConnectionIsRefused", operations()[o].name)
                << o << int(FaultyService::Target::ClosedPort)
                << QStringLiteral("Error: The connection to %peer was refused");
            QTest::addRow("%sWhenTheCertificateIsNotTrusted", operations()[o].name)
                << o << int(FaultyService::Target::UntrustedServer)
                << QStringLiteral("Error: The certificate of the service at %peer is not trusted: [^;]+");
        }
    }
    void requestThatNeverLeft()
    {
        QFETCH(int, operation);
        QFETCH(int, target);
        QFETCH(QString, pattern);
        FaultyService service{FaultyService::Target(target)};
        operations()[size_t(operation)].run(service.window);
        QTRY_VERIFY(service.window.isIdle());
        const QString status = service.window.form.statusText();
        QCOMPARE(service.received(), 0);
        QVERIFY2(matchesWhole(status, withPeer(pattern, service.peer())), qPrintable(status));
    }

    // A kept connection that the service closed while the window sat idle: the command goes out once, on
    // a fresh connection, and succeeds.
    void idleConnectionClosedByTheService_data()
    {
        QTest::addColumn<int>("operation");
        for (int o = 0; o < int(operations().size()); ++o) {
            QTest::newRow(operations()[o].name) << o;
        }
    }
    void idleConnectionClosedByTheService()
    {
        QFETCH(int, operation);
        const Operation& op = operations()[size_t(operation)];
        FaultyService service;
        for (int pass = 0; pass < 2; ++pass) {
            for (const std::string& reply : op.replies) {
                service.server.queueReply(answer(reply));
            }
        }
        service.server.closeIdleConnectionsAfter(100);

        op.run(service.window);
        QTRY_VERIFY(service.window.isIdle());
        QCOMPARE(service.window.form.statusText(), op.successText);
        const int first = service.received();
        QTest::qWait(500);

        op.run(service.window);
        QTRY_VERIFY(service.window.isIdle());
        qInfo("%s after an idle close -> %d request(s), \"%s\"", op.name, service.received() - first,
              qPrintable(service.window.form.statusText()));
        QCOMPARE(service.window.form.statusText(), op.successText);
        QCOMPARE(service.received() - first, int(op.replies.size()));
        QCOMPARE(service.server.connectionCount(), 2);
    }
};

QTEST_MAIN(CommandExchangeFaultTest)
#include "CommandExchangeFaultTest.moc"
