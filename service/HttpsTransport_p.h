#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QObject>
#include <QPair>
#include <QSslConfiguration>
#include <QSslError>
#include <QString>

class QNetworkReply;
class RequestBody;
class SoapFault;

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// What came back over HTTP: the status line, the headers and the body, whatever the status.
struct HttpReply {
    int status = 0;
    QString reasonPhrase;
    QByteArray body;
    HttpHeaders headers;
};

// The transport of SoapClient: POSTs SOAP envelopes over HTTPS only, through one network access manager,
// so that the connection to the service is kept and reused from one request to the next.
//
// The peer's certificate and host name are always verified, against the system's CAs plus those
// added. Redirects are not followed: the envelope, which carries the credentials, goes to the URL set
// and nowhere else. While a post runs, a local event loop keeps the thread's events going.
class HttpsTransport : public QObject {
    Q_OBJECT
public:
    static constexpr int defaultConnectMs = 20'000;
    static constexpr int defaultExchangeMs = 60'000;
    static constexpr qint64 defaultMaxReplyBytes = qint64(64) << 20;

    // Whether a post may go out again when its connection ends before the reply begins, as a kept
    // connection that the service has closed meanwhile does: once, for a request that changes nothing;
    // never, for one that changes what the service holds.
    enum class Resend { Never, Once };

    explicit HttpsTransport(QObject* parent = nullptr);
    ~HttpsTransport() override;

    void addCaCertificates(const QList<QSslCertificate>& certificates);
    // connectMs: for connecting, and the longest pause between two pieces of the exchange.
    // exchangeMs: for the whole exchange.
    void setTimeouts(int connectMs, int exchangeMs);
    void setMaxReplyBytes(qint64 bytes);
    // Ends the text of a failure for a certificate that is not trusted, after "; ".
    void setUntrustedCertificateHint(const QString& hint);

    // Posts `envelope` as text/xml with a SOAPAction header holding `soapAction` in quotes, asking for
    // an uncompressed reply, and waits for it. A reply in gzip or deflate all the same is decoded, the
    // size limit then holding for the decoded body too. An HTTP error status is returned like any other.
    // Throws SoapFault for anything else: a URL that is not https, a refused connection, a TLS failure,
    // a time-out, a connection that ends before the reply is complete, a redirect, a reply over the size
    // limit, one in another content encoding or not decodable, a cancelled post, or this object
    // destroyed while waiting. Each text names what failed and, for the connection, where. A failure
    // after any of the request was written is of the kind OutcomeUnknown; a post that goes out at most
    // once then says so first: "The connection to H:P ended after the request was sent and before the
    // reply was complete", followed by how when known. Not while a post runs: SoapClient::exchange() is the
    // one guard against that.
    HttpReply post(const QString& url, const QByteArray& envelope, const QString& soapAction,
                   Resend resend = Resend::Never);
    // The headers post() sets on a request for `soapAction` of `bodyBytes`.
    static HttpHeaders requestHeaders(const QString& soapAction, qint64 bodyBytes);
    // What the last post that failed had received: its status line and headers (none when none had
    // come) and the bytes of the body that had arrived, as they came (empty past the size limit).
    HttpReply receivedBeforeFailing() const;
    // Cancels a running post; does nothing when none runs.
    void abort();
    bool isPosting() const { return m_reply != nullptr; }

private:
    // The POST request; throws SoapFault when the URL is not https or the action does not fit a header.
    QNetworkRequest soapRequest(const QString& url, const QString& soapAction) const;
    // Runs a local event loop until the running post has finished, with the time-outs. Throws SoapFault,
    // touching nothing of this object, when a handler run meanwhile destroyed it.
    void waitForReply();
    // What the finished post gives, or the SoapFault it ended with.
    HttpReply finishedReply();
    // `reason` is the failure's text; `afterSending`, when given, what follows "ended after the request
    // was sent ..." once some of the request was written.
    void stop(const QString& reason, const QString& afterSending = QString());
    void checkAnnouncedSize();
    void takeArrivedBytes();
    // The body that arrived with HTTP `status`, decoded from `encoding`; throws SoapFault when it cannot be,
    // of the kind OutcomeUnknown for a status of 2xx.
    QByteArray decodedBody(const QByteArray& encoding, int status);
    // The one place where a failed post becomes its fault.
    SoapFault failure(const QNetworkReply& reply, const RequestBody& body) const;
    QString failureText(const QNetworkReply& reply) const;
    QString closedText(const QNetworkReply& reply) const;
    QString arrivedText(const QNetworkReply& reply) const;  // how much of the reply's body had come
    // The status line and Location of a redirect, which is not followed.
    QString redirectText(const QNetworkReply& reply, int status) const;

    QNetworkAccessManager m_manager;
    QSslConfiguration m_tls;
    QList<QSslCertificate> m_extraCaCertificates;
    int m_connectMs = defaultConnectMs;
    int m_exchangeMs = defaultExchangeMs;
    qint64 m_maxReplyBytes = defaultMaxReplyBytes;
    QString m_untrustedCertificateHint;

    // The running post.
    QNetworkReply* m_reply = nullptr;
    RequestBody* m_body = nullptr;  // what m_reply sends, its child
    Resend m_resend = Resend::Never;
    QString m_peer;  // "host:port"
    QByteArray m_received;
    HttpReply m_failedReply;  // status line and headers of the last post that failed
    QList<QSslError> m_sslErrors;
    QString m_stopReason;
    QString m_stopAfterSending;
};
