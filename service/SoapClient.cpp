#include "SoapClient_p.h"

#include "CredentialMask_p.h"
#include "HttpsTransport_p.h"
#include "ReplyDocument_p.h"
#include "RequestEnvelope_p.h"

#include <QPointer>

#include <stdexcept>

class SoapClientPrivate {
public:
    explicit SoapClientPrivate(SoapClient* owner)
        : owner(owner)
    {
    }

    // The one place where failures become lastFault(): each guarded step either succeeds, clearing it,
    // or throws a SoapFault whose text it then holds. An exchange may end with the client destroyed
    // (a handler run by its event loop deleted it); then nothing of it is touched any more. Steps
    // that run no event loop say so, and skip watching the client: a listing makes many selections.
    enum class Loop { Runs, None };
    template <class Step> void guarded(Step&& step, Loop loop = Loop::Runs)
    {
        const QPointer<SoapClient> alive(loop == Loop::Runs ? owner : nullptr);
        try {
            step();
            lastFault.clear();
        } catch (const SoapFault& fault) {
            if (loop == Loop::None || alive) {
                lastFault = fault.text();
            }
            throw;
        }
    }

    void trace(const QString& envelope) const
    {
        if (traceSink) {
            traceSink(withMaskedCredentials(envelope));
        }
    }

    void takeReply(HttpReply http)
    {
        if (traceSink) {
            trace(QString::fromUtf8(http.body));
        }
        reply.take(std::move(http.body), http.status, http.reasonPhrase);
    }

    static SoapClientPrivate& of(SoapClient& client) { return *client.d; }

    SoapClient* owner;
    RequestEnvelope request;
    ReplyDocument reply;
    HttpsTransport transport;
    QString lastFault;
    std::function<void(const QString&)> traceSink;
};

SoapClient::SoapClient(QObject* parent)
    : QObject(parent)
    , d(std::make_unique<SoapClientPrivate>(this))
{
}

SoapClient::~SoapClient() = default;

void SoapClient::resetClient()
{
    d->request = RequestEnvelope();
    d->reply.clear();
}

void SoapClient::setNamespaceUri(const QString& uri)
{
    d->request.setNamespaceUri(uri);
}

void SoapClient::setSoapAction(const QString& action)
{
    d->request.setSoapAction(action);
}

void SoapClient::setServiceUrl(const QString& url)
{
    d->request.setServiceUrl(url);
}

void SoapClient::setHeaderContent(const QString& xmlFragment)
{
    d->request.setHeaderContent(xmlFragment);
}

void SoapClient::setOperation(const QString& name)
{
    d->request.setOperation(name);
}

void SoapClient::setValueMode(int mode)
{
    if (mode != 0 && mode != 1) {
        throw std::invalid_argument("SoapClient::setValueMode: the mode is 0 (text) or 1 (markup)");
    }
    d->request.setMarkupValues(mode == 1);
}

void SoapClient::appendParameter(const QString& name, const QString& value)
{
    d->request.appendParameter(name, value);
}

void SoapClient::setRepeatable(bool repeatable)
{
    d->request.setRepeatable(repeatable);
}

void SoapClient::prepareRequest()
{
    d->guarded([this] { d->request.envelope(); });
}

void SoapClient::exchange()
{
    d->guarded([this] {
        if (d->transport.isPosting()) {
            throw SoapFault(QStringLiteral("An exchange is already running"));
        }
        d->reply.clear();
        const QString envelope = d->request.envelope();
        d->trace(envelope);
        // May destroy this client (see guarded()): nothing of it is used after a throw.
        d->takeReply(d->transport.post(d->request.serviceUrl(), envelope.toUtf8(), d->request.soapAction(),
                                       d->request.repeatable() ? HttpsTransport::Resend::Once
                                                               : HttpsTransport::Resend::Never));
    });
}

void takeReply(SoapClient& client, const QByteArray& body)
{
    SoapClientPrivate& d = SoapClientPrivate::of(client);
    d.guarded([&d, &body] { d.takeReply({200, QStringLiteral("OK"), body}); });
}

void SoapClient::abort()
{
    d->transport.abort();
}

bool SoapClient::isExchanging() const
{
    return d->transport.isPosting();
}

void SoapClient::selectPath(const QString& path)
{
    d->guarded([this, &path] { d->reply.select(path); }, SoapClientPrivate::Loop::None);
}

int SoapClient::selectedChildCount() const
{
    return d->reply.selectedChildCount();
}

QString SoapClient::selectedText() const
{
    // Not guarded(): a listing reads many texts, and the selection's success already cleared lastFault.
    try {
        return d->reply.selectedText();
    } catch (const SoapFault& fault) {
        d->lastFault = fault.text();
        throw;
    }
}

QString SoapClient::lastFault() const
{
    return d->lastFault;
}

void SoapClient::addCaCertificates(const QList<QSslCertificate>& certificates)
{
    d->transport.addCaCertificates(certificates);
}

void SoapClient::setTimeouts(int connectMs, int exchangeMs)
{
    d->transport.setTimeouts(connectMs, exchangeMs);
}

void SoapClient::setMaxReplyBytes(qint64 bytes)
{
    d->transport.setMaxReplyBytes(bytes);
}

void SoapClient::setUntrustedCertificateHint(const QString& hint)
{
    d->transport.setUntrustedCertificateHint(hint);
}

void SoapClient::setTraceSink(std::function<void(const QString&)> sink)
{
    d->traceSink = std::move(sink);
}
