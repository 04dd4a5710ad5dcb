#include "SoapClient_p.h"

#include "ExchangeRecorder_p.h"
#include "HttpsTransport_p.h"
#include "ReplyDocument_p.h"
#include "RequestEnvelope_p.h"
#include "UserTexts_p.h"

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

    // Posts the request and takes in its reply, handing out its record as it goes out and as it ends.
    void exchange()
    {
        const QByteArray envelope = request.envelope().toUtf8();
        SoapExchange record =
            recorder.started(request.operation(), request.serviceUrl(), request.soapAction(), envelope);
        emit owner->exchangeStarted(record);
        const QPointer<SoapClient> alive(owner);
        bool received = false;
        try {
            HttpReply http = transport.post(request.serviceUrl(), envelope, request.soapAction(),
                                            request.repeatable() ? HttpsTransport::Resend::Once
                                                                 : HttpsTransport::Resend::Never);
            recorder.received(record, http);
            received = true;
            reply.take(std::move(http.body), http.status, http.reasonPhrase);
        } catch (const SoapFault& fault) {
            // A client destroyed meanwhile (see guarded()) is not touched.
            if (alive) {
                if (!received) {
                    recorder.received(record, transport.receivedBeforeFailing());
                }
                recorder.finished(record, &fault);
                emit owner->exchangeFinished(record);
            }
            throw;
        }
        recorder.finished(record, nullptr);
        emit owner->exchangeFinished(record);
    }

    static SoapClientPrivate& of(SoapClient& client) { return *client.d; }

    SoapClient* owner;
    RequestEnvelope request;
    ReplyDocument reply;
    HttpsTransport transport;
    ExchangeRecorder recorder;
    QString lastFault;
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
            throw SoapFault(UserTexts::exchangeAlreadyRunning());
        }
        d->reply.clear();
        // May destroy this client (see guarded()): nothing of it is used after a throw.
        d->exchange();
    });
}

void takeReply(SoapClient& client, const QByteArray& body)
{
    SoapClientPrivate& d = SoapClientPrivate::of(client);
    d.guarded([&d, &body] { d.reply.take(body, 200, QStringLiteral("OK")); });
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

QString SoapClient::selectedText()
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
