#pragma once

#include "SoapExchange.h"
#include "SoapFault.h"

#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>

#include <memory>

class SoapClientPrivate;

// SoapClient: one SOAP 1.1 request and one reply at a time, posted over HTTPS.
//
//   SoapClient soap;
//   soap.addCaCertificates(loadCaFile(path));  // optional (CaCertificates.h); kept across requests
//   soap.resetClient();                        // a fresh request; the connection is kept
//   soap.setNamespaceUri(ns); soap.setSoapAction(""); soap.setServiceUrl(url);
//   soap.setHeaderContent(fragment);           // placed in the SOAP Header unchanged
//   soap.setOperation("getCampaignStats");     // Body element, qualified by the namespace URI
//   soap.appendParameter("id", "42");          // one child element per call, in order
//   soap.setValueMode(1);                      // later values go in as XML markup, not escaped text
//   soap.prepareRequest();                     // optional: builds (and checks) the envelope now
//   try {
//       soap.exchange();                       // sends it and takes in the reply
//       soap.selectPath("/Envelope/Body/getCampaignStatsResponse/[1]/clicks");
//       show(soap.selectedText());
//   } catch (const SoapFault& fault) {
//       report(fault.text());                  // the same text as soap.lastFault()
//   }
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
// Each exchange is handed out as a SoapExchange record (SoapExchange.h), the password and the token masked:
//   connect(&soap, &SoapClient::exchangeFinished, &view, &ExchangeView::show);
// Nothing else of what goes over the wire is ever kept or logged.
//
// The reply is parsed once it is all in, and what can be read of it kept in a compact tree until the next
// reply; the parsed document and the reply's bytes do not outlive its taking in. The service's reply is
// asked for uncompressed; one in gzip or deflate all the same is decoded. Redirects are not followed.
class SoapClient : public QObject {
    Q_OBJECT
public:
    // No request yet; the system's CAs only, the default time-outs and size limit, no trace.
    explicit SoapClient(QObject* parent = nullptr);
    ~SoapClient() override;

    // --- request ---
    // Drops the request and the reply: no namespace, action, URL, header, operation or parameters, plain
    // text values. The connection settings below and the open connection stay.
    void resetClient();
    // Qualifies the operation element; empty leaves it unqualified. Must be able to stand in XML.
    void setNamespaceUri(const QString& uri);
    // The SOAPAction header's value, sent in quotes; may be empty.
    void setSoapAction(const QString& action);
    // Where exchange() posts the request; a URL that is not https makes it fail.
    void setServiceUrl(const QString& url);
    // The SOAP Header's content as it stands; must be well-formed XML content (may be empty).
    void setHeaderContent(const QString& xmlFragment);
    // The Body element's local name; must be an XML name without prefix.
    void setOperation(const QString& name);
    // 0: values are plain text (escaped), the default after resetClient(); 1: values are XML markup.
    // Any other mode throws std::invalid_argument.
    void setValueMode(int mode);
    // One child element `name` (an XML name without prefix) of the operation element, holding `value`
    // as the value mode was at this call; in the order added. Checked when the envelope is built.
    void appendParameter(const QString& name, const QString& value);
    // Whether the request changes nothing at the service, so that it may go out once more when its
    // connection ends before the reply begins (a kept connection the service closed meanwhile). False
    // after resetClient(): the request goes out at most once, whatever happens to the connection.
    void setRepeatable(bool repeatable);
    // Builds the envelope. Throws SoapFault when the namespace URI, the header, the operation, a parameter
    // name or a value cannot stand in XML as given; then nothing can be sent until the request is mended
    // or reset.
    void prepareRequest();

    // --- exchange ---
    // Sends the request (preparing it when prepareRequest() was not called) and takes in the reply.
    // Throws SoapFault on a transport failure, an HTTP error, a redirect (named with its status and
    // target; never followed), a reply that is not a SOAP envelope, and on a SOAP Fault: "faultcode:
    // faultstring", followed by what its detail's code, message and trigger say, e.g.
    // "(code 12, trigger \"abc\")". A failure that leaves unknown what the service did is of the kind
    // SoapFault::Kind::OutcomeUnknown (SoapFault.h says when); for a request that is not repeatable whose
    // connection ended, its text begins "The connection to H:P ended after the request was sent and before
    // the reply was complete". A certificate that is not trusted gives the kind UntrustedCertificate.
    // Called while an exchange runs (from a handler that runs meanwhile), it throws "An exchange is already
    // running" and sends and records nothing.
    void exchange();
    // Cancels a running exchange; does nothing when none runs.
    void abort();
    // True while exchange() waits for its reply.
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
    // Attributes in that markup, for which no well-formed reply is refused: one without a prefix is kept,
    // except xmlns; one of the xml: prefix (xml:lang, xml:space) is kept as it stands, since XML binds that
    // prefix without a declaration; every other prefixed one is left out: xsi:type and xsi:nil
    // (annotations of the reply, not content), namespace declarations in any spelling (xmlns:p, s:xmlns)
    // and any p:a. Markup without namespaces cannot carry the attribute's namespace, and written without
    // its prefix it would become another attribute. E.g. <languages xsi:type="xsd:string" xml:lang="en"
    // code="1">en</languages> gives <languages xml:lang="en" code="1">en</languages>.
    QString selectedText();
    // Why the last exchange, selection or request preparation failed; empty after a success.
    QString lastFault() const;

    // --- connection settings (kept across resetClient()) ---
    // CA certificates trusted in addition to the system's. The peer's certificate and host name are
    // always verified.
    void addCaCertificates(const QList<QSslCertificate>& certificates);
    // Time allowed to connect and between two pieces of the reply (default 20 s), and for the whole
    // exchange (default 60 s); running out fails the exchange with a time-out fault.
    void setTimeouts(int connectMs, int exchangeMs);
    // Replies larger than this, as they arrive or once decoded, fail cleanly. Default 64 MiB.
    void setMaxReplyBytes(qint64 bytes);
    // The caller's words that end the text of a fault for a certificate that is not trusted, after "; ",
    // e.g. how the program is told to trust a private CA. Empty (the default) adds nothing.
    void setUntrustedCertificateHint(const QString& hint);

signals:
    // exchange() is about to post its request: the record's request part, outcome Running. Not for a
    // request that cannot be built (prepareRequest()'s faults), which sends nothing. A handler must not
    // start an exchange or delete the client.
    void exchangeStarted(const SoapExchange& exchange);
    // The same exchange has ended, whatever the way: the reply's part, duration, outcome and failure
    // added. Emitted before exchange() returns or throws; not when the client was deleted meanwhile.
    void exchangeFinished(const SoapExchange& exchange);

private:
    // The internals (SoapClient.cpp), through which SoapClient_p.h's takeReply() reaches the client for the
    // component's tests, the fuzz targets and the benchmarks.
    friend class SoapClientPrivate;
    std::unique_ptr<SoapClientPrivate> d;
};
