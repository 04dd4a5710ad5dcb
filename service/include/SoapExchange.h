#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

// SoapExchange: one request of a SoapClient and what came back, as it went over the wire, for views of the
// wire (a trace, a window). SoapClient hands out a record when the request goes out and again when the
// exchange ends (SoapClient::exchangeStarted(), exchangeFinished()).
//
//   connect(&soap, &SoapClient::exchangeFinished, this, [](const SoapExchange& exchange) {
//       qInfo() << exchange.operation << exchange.statusLine() << exchange.durationMs << "ms"
//               << SoapExchange::outcomeName(exchange.outcome);
//   });
//
// The password and the token are masked in every part before a record leaves the client: the contents
// of the SOAP Header's `password` and `token` elements read "***" in both envelopes, and any other
// occurrence of their texts (in a header, the URL, a reply that echoes them, the fault's text) reads
// "***" too. A record holds at most keptBodyBytes of each body, with the whole body's size: a SOAP
// developer sees the shape of a 38 MB listing from its first 64 kB, and a record of it costs no more. A value
// type; its texts are Qt's implicitly shared ones, so a copy is cheap.
struct SoapExchange {
    using Header = QPair<QByteArray, QByteArray>;  // name and value, as sent or received

    enum class Outcome {
        Running,  // the request is going out; no reply yet
        Reply,    // a SOAP reply that was read
        Fault,    // a SOAP Fault, or an HTTP error status (whatever its body)
        NotSent,  // failed before any of the request was written: the service received nothing
        Unknown,  // ended after the request went out, without a reply that could be read
    };
    // "running", "reply", "fault", "failed before sending", "outcome unknown".
    static QString outcomeName(Outcome outcome);

    // A body as the record keeps it: its first bytes (UTF-8 as it came, cut at a character boundary), masked.
    struct Body {
        QByteArray kept;
        qint64 keptSize = 0;  // how many bytes of the body `kept` holds, counted before masking
        qint64 size = 0;      // of the whole body, as sent or received (decoded when it came compressed)
        bool isCut() const { return keptSize < size; }
    };
    static constexpr qint64 keptBodyBytes = 64'000;  // 64 kB

    quint64 number = 0;            // the client's first exchange is 1; started and finished records share it
    QDateTime startedAt;           // local time when the request went out
    QString operation;             // the Body element's local name
    QString endpoint;              // the service URL
    QString soapAction;            // the SOAPAction header's value, without its quotes
    QString method;                // "POST"
    QList<Header> requestHeaders;  // those the client sets; Qt adds Host, Connection and User-Agent
    Body request;                  // the envelope sent

    int status = 0;  // the reply's HTTP status; 0 when no status line came (failed or still running)
    QString reasonPhrase;
    QList<Header> replyHeaders;
    Body reply;  // what arrived, also of a failed exchange (a cut reply, an error page); empty when nothing

    qint64 durationMs = -1;  // from sending to the end of the exchange; -1 while running
    Outcome outcome = Outcome::Running;
    QString failure;  // the text that SoapClient::lastFault() gives after it; empty for a reply read

    // "HTTP 404 Not Found"; empty without a status.
    QString statusLine() const;
};
