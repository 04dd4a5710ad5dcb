#pragma once

#include "SoapFault.h"

#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>

#include <functional>
#include <memory>

// SoapClient: one SOAP 1.1 request and one reply at a time, posted over HTTPS.
//
// Building a request:
//   resetClient();                         // a fresh request; the connection is kept
//   setNamespaceUri(ns); setSoapAction(""); setServiceUrl(url);
//   setHeaderContent(fragment);            // placed in the SOAP Header unchanged
//   setOperation("getCampaignStats");      // Body element, qualified by the namespace URI
//   appendParameter("id", "42");           // one child element per call, in order
//   setValueMode(1);                       // later values go in as XML markup, not escaped text
//   prepareRequest();                      // optional: builds (and checks) the envelope now
//   exchange();                            // sends it and takes in the reply
//
// Reading the reply, by path from the document root:
//   "/Envelope/Body/getAllAdWordsCampaignsResponse/[3]/status"
// Steps are local names (prefixes ignored) or child numbers "[n]" counting child elements from 1
// whatever their names; a trailing "/" selects the element named so far. Each selection costs
// O(path length), so reading every field of a large listing stays linear.
//
// Failures of prepareRequest(), exchange(), selectPath() and selectedText() throw SoapFault; its what()
// is the text that lastFault() gives afterwards.
//
// exchange() waits in a local event loop, so a window on the same thread keeps repainting; abort()
// (from a handler that runs meanwhile, e.g. the window being closed) ends a running exchange, which
// then fails with a "cancelled" fault. So does QCoreApplication::exit(), which ends every loop; and a
// client deleted by such a handler ends its exchange the same way, touching nothing of itself.
//
// The service's reply is asked for uncompressed; one in gzip or deflate all the same is decoded. Redirects
// are not followed.
class SoapClient : public QObject {
    Q_OBJECT
public:
    explicit SoapClient(QObject* parent = nullptr);
    ~SoapClient() override;

    // --- request ---
    void resetClient();
    void setNamespaceUri(const QString& uri);
    void setSoapAction(const QString& action);
    void setServiceUrl(const QString& url);
    void setHeaderContent(const QString& xmlFragment);
    void setOperation(const QString& name);
    // 0: values are plain text (escaped), the default after resetClient(); 1: values are XML markup.
    // Any other mode throws std::invalid_argument.
    void setValueMode(int mode);
    void appendParameter(const QString& name, const QString& value);
    // Builds the envelope. Throws SoapFault when the header or a value is not well-formed XML
    // content; then nothing can be sent until the request is mended or reset.
    void prepareRequest();

    // --- exchange ---
    // Sends the request (preparing it when prepareRequest() was not called) and takes in the reply.
    // Throws SoapFault on a transport failure, an HTTP error, a reply that is not a SOAP envelope,
    // and on a SOAP Fault (its faultstring and faultcode).
    void exchange();
    // Takes `body` in as if an exchange had just received it with HTTP status 200: the same checks,
    // faults and trace as exchange(), without the network. For replies read from a file, and for
    // measuring the reply handling on its own.
    void takeReply(const QByteArray& body);
    // Cancels a running exchange; does nothing when none runs.
    void abort();
    bool isExchanging() const;

    // --- reply ---
    // Selects the element at `path`; throws SoapFault naming the path when there is none.
    void selectPath(const QString& path);
    // Number of child elements of the selection (0 without a selection).
    int selectedChildCount() const;
    // Text-only element: its decoded text, untrimmed. Element with child elements: its inner markup
    // with local names only (no prefixes, no namespace declarations), text and attribute values
    // escaped, so that it can be sent back verbatim as markup. Throws SoapFault (and sets lastFault())
    // when that markup would not be well-formed XML, e.g. a local name that XML refuses, so that any
    // markup it gives passes prepareRequest().
    QString selectedText() const;
    // Why the last exchange, selection or request preparation failed; empty after a success.
    QString lastFault() const;

    // --- connection settings (kept across resetClient()) ---
    // CA certificates trusted in addition to the system's. The peer's certificate and host name are
    // always verified.
    void addCaCertificates(const QList<QSslCertificate>& certificates);
    // Time allowed to connect and between two pieces of the reply, and for the whole exchange.
    void setTimeouts(int connectMs, int exchangeMs);
    // Replies larger than this, as they arrive or once decoded, fail cleanly. Default 64 MiB.
    void setMaxReplyBytes(qint64 bytes);
    // Receives each request and reply envelope, with the contents of the header elements `password`
    // and `token` replaced by "***". Nothing else is ever logged. An empty function turns it off.
    void setTraceSink(std::function<void(const QString&)> sink);

signals:
    // Emitted while exchange() waits, once the request has been sent in full: the service is then at
    // work on the reply, and work done meanwhile on this thread does not hold the exchange up (before
    // that, sending the request goes through this thread's event loop). Not emitted when the request
    // never left, e.g. a refused connection.
    void requestSent();

private:
    class Private;
    std::unique_ptr<Private> d;
};
