#include "HttpsTransport_p.h"

#include "ContentDecoding_p.h"
#include "FailureKind_p.h"
#include "RequestBody_p.h"
#include "SoapFault.h"
#include "UserTexts_p.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// The errors QNetworkReply gives for an HTTP status of 400 and above: the reply itself is complete. The
// range holds ContentReSendError too, which comes with a status when Qt rewound the request after a
// whole 307 or 308 reply and was refused (RequestBody): that reply, too, stands as it came.
bool isHttpStatusError(QNetworkReply::NetworkError error)
{
    return (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError)
           || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError)
           || error == QNetworkReply::ProtocolInvalidOperationError
           || error == QNetworkReply::ProxyAuthenticationRequiredError;
}

// A quoted SOAPAction takes printable ASCII only, without quotes or backslashes.
bool fitsQuotedHeader(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e || c == u'"' || c == u'\\') {
            return false;
        }
    }
    return true;
}

SoapFault certificateFailure(const QString& peer, const QSslError& error, const QString& untrustedHint)
{
    using UserTexts::CertificateProblem;
    const auto text = [&](CertificateProblem problem) {
        return UserTexts::certificateFailure(peer, problem, error.errorString(), untrustedHint);
    };
    switch (error.error()) {
    case QSslError::SelfSignedCertificate:
    case QSslError::SelfSignedCertificateInChain:
    case QSslError::UnableToGetIssuerCertificate:
    case QSslError::UnableToGetLocalIssuerCertificate:
    case QSslError::UnableToVerifyFirstCertificate:
    case QSslError::CertificateUntrusted:
    case QSslError::CertificateRejected:
    case QSslError::InvalidCaCertificate:
        return SoapFault(text(CertificateProblem::Untrusted), SoapFault::Kind::UntrustedCertificate);
    case QSslError::HostNameMismatch:
        return SoapFault(text(CertificateProblem::HostNameMismatch));
    case QSslError::CertificateExpired:
    case QSslError::CertificateNotYetValid:
        return SoapFault(text(CertificateProblem::NotValidNow));
    default:
        return SoapFault(text(CertificateProblem::Refused));
    }
}

}  // namespace

HttpsTransport::HttpsTransport(QObject* parent)
    : QObject(parent)
    , m_tls(QSslConfiguration::defaultConfiguration())
{
    m_tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    m_tls.setProtocol(QSsl::TlsV1_2OrLater);
    m_manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

HttpsTransport::~HttpsTransport()
{
    abort();
}

void HttpsTransport::addCaCertificates(const QList<QSslCertificate>& certificates)
{
    m_extraCaCertificates += certificates;
    m_tls.setCaCertificates(QSslConfiguration::systemCaCertificates() + m_extraCaCertificates);
    // A kept connection goes on with the trust it was opened with; the next one must use the new one.
    m_manager.clearConnectionCache();
}

void HttpsTransport::setTimeouts(int connectMs, int exchangeMs)
{
    m_connectMs = connectMs;
    m_exchangeMs = exchangeMs;
}

void HttpsTransport::setMaxReplyBytes(qint64 bytes)
{
    m_maxReplyBytes = bytes;
}

void HttpsTransport::setUntrustedCertificateHint(const QString& hint)
{
    m_untrustedCertificateHint = hint;
}

HttpReply HttpsTransport::post(const QString& url, const QByteArray& envelope, const QString& soapAction,
                               Resend resend)
{
    m_received.clear();
    m_failedReply = HttpReply();
    QNetworkRequest request = soapRequest(url, soapAction);
    for (const auto& [name, value] : requestHeaders(soapAction, envelope.size())) {
        request.setRawHeader(name, value);
    }
    m_peer = QStringLiteral("%1:%2").arg(request.url().host()).arg(request.url().port(443));
    m_sslErrors.clear();
    m_stopReason.clear();
    m_stopAfterSending.clear();
    m_resend = resend;
    auto* body = new RequestBody(envelope, resend == Resend::Once ? 1 : 0);
    m_reply = m_manager.post(request, body);
    body->setParent(m_reply);
    m_body = body;
    waitForReply();
    return finishedReply();
}

QNetworkRequest HttpsTransport::soapRequest(const QString& url, const QString& soapAction) const
{
    const QUrl target(url, QUrl::StrictMode);
    if (!target.isValid() || target.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0
        || target.host().isEmpty()) {
        throw SoapFault(UserTexts::notHttpsUrl(url));
    }
    if (!fitsQuotedHeader(soapAction)) {
        throw SoapFault(UserTexts::soapActionNotInHeader(soapAction));
    }
    QNetworkRequest request(target);
    request.setSslConfiguration(m_tls);
    return request;
}

HttpHeaders HttpsTransport::requestHeaders(const QString& soapAction, qint64 bodyBytes)
{
    // Uncompressed: a server then does not spend longer compressing a large listing than sending it,
    // and nothing needs decoding. A reply compressed all the same is decoded within the size limit.
    return {{"Content-Type", "text/xml; charset=utf-8"},
            {"SOAPAction", '"' + soapAction.toLatin1() + '"'},
            {"Accept-Encoding", "identity"},
            {"Content-Length", QByteArray::number(bodyBytes)}};
}

HttpReply HttpsTransport::receivedBeforeFailing() const
{
    HttpReply received = m_failedReply;
    received.body = m_received;
    return received;
}

void HttpsTransport::waitForReply()
{
    QEventLoop loop;
    QTimer quiet;
    QTimer whole;
    quiet.setSingleShot(true);
    whole.setSingleShot(true);
    const auto timedOut = [this](const QString& what) {
        stop(UserTexts::timedOut(m_peer, what), UserTexts::timedOutAfterSending(what));
    };
    connect(&quiet, &QTimer::timeout, this,
            [this, timedOut] { timedOut(UserTexts::noDataFor(m_connectMs)); });
    connect(&whole, &QTimer::timeout, this,
            [this, timedOut] { timedOut(UserTexts::noCompleteReplyWithin(m_exchangeMs)); });
    const auto progressed = [this, &quiet] { quiet.start(m_connectMs); };
    connect(m_reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    connect(m_reply, &QNetworkReply::encrypted, &quiet, progressed);
    connect(m_reply, &QNetworkReply::uploadProgress, &quiet, progressed);
    connect(m_reply, &QNetworkReply::downloadProgress, &quiet, progressed);
    connect(m_reply, &QNetworkReply::sslErrors, this,
            [this](const QList<QSslError>& errors) { m_sslErrors = errors; });
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &HttpsTransport::checkAnnouncedSize);
    connect(m_reply, &QNetworkReply::readyRead, this, &HttpsTransport::takeArrivedBytes);
    quiet.start(m_connectMs);
    whole.start(m_exchangeMs);

    const QPointer<HttpsTransport> alive(this);
    if (!m_reply->isFinished()) {
        loop.exec();
    }
    if (!alive) {
        throw SoapFault(UserTexts::exchangeCancelled());
    }
    if (!m_reply->isFinished()) {
        // Only QCoreApplication::exit() ends the loop early: it ends every loop of the thread.
        stop(UserTexts::exchangeCancelledByClosing());
    }
}

HttpReply HttpsTransport::finishedReply()
{
    takeArrivedBytes();
    const std::unique_ptr<QNetworkReply> reply(std::exchange(m_reply, nullptr));
    const RequestBody* const body = std::exchange(m_body, nullptr);  // goes with the reply
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QString reasonPhrase =
        QString::fromLatin1(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray());
    // Kept for the exchange's record should the reply not be taken; a success hands them on instead.
    m_failedReply = {status.toInt(), reasonPhrase, {}, reply->rawHeaderPairs()};
    if (!m_stopReason.isEmpty() || !status.isValid()
        || (reply->error() != QNetworkReply::NoError && !isHttpStatusError(reply->error()))) {
        // The kept connections may be as broken as this one (Qt resends a request that got no answer on
        // a second one): the next exchange starts on a fresh connection rather than fail on a dead one.
        m_manager.clearConnectionCache();
        throw failure(*reply, *body);
    }
    if (status.toInt() >= 300 && status.toInt() <= 399) {
        throw SoapFault(redirectText(*reply, status.toInt()));
    }
    const QByteArray encoding = reply->rawHeader("Content-Encoding");
    QByteArray replyBody = encoding.isEmpty() ? std::move(m_received) : decodedBody(encoding, status.toInt());
    m_received.clear();  // the encoded bytes of a decoded one
    HttpReply received = std::exchange(m_failedReply, HttpReply());
    received.body = std::move(replyBody);
    return received;
}

QByteArray HttpsTransport::decodedBody(const QByteArray& encoding, int status)
{
    // Asked for uncompressed all the same: a server may compress regardless.
    DecodedContent decoded = decodeContent(encoding, m_received, m_maxReplyBytes);
    const SoapFault::Kind kind = failureKind(RequestSent::Yes, status);
    const QString name = QString::fromLatin1(encoding.trimmed());
    switch (decoded.outcome) {
    case DecodedContent::Decoded:
        return std::move(decoded.body);
    case DecodedContent::UnknownEncoding:
        throw SoapFault(UserTexts::unknownContentEncoding(name), kind);
    case DecodedContent::TooLarge:
        throw SoapFault(UserTexts::decodedTooLarge(name, m_maxReplyBytes), kind);
    case DecodedContent::Truncated:
        throw SoapFault(UserTexts::encodedReplyEndedEarly(name, m_received.size()), kind);
    case DecodedContent::Corrupt:
        break;
    }
    throw SoapFault(UserTexts::replyNotDecodable(name, decoded.detail), kind);
}

void HttpsTransport::abort()
{
    if (m_reply && !m_reply->isFinished()) {
        stop(UserTexts::exchangeCancelled());
    }
}

void HttpsTransport::stop(const QString& reason, const QString& afterSending)
{
    if (m_stopReason.isEmpty()) {
        m_stopReason = reason;
        m_stopAfterSending = afterSending;
    }
    m_reply->abort();
}

void HttpsTransport::checkAnnouncedSize()
{
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (!length.isValid()) {
        return;
    }
    if (length.toLongLong() > m_maxReplyBytes) {
        stop(UserTexts::replyTooLarge(m_maxReplyBytes));
        return;
    }
    // The whole body in one buffer from the start, rather than grown and copied piece by piece.
    m_received.reserve(length.toLongLong());
}

void HttpsTransport::takeArrivedBytes()
{
    if (!m_reply->isOpen()) {
        return;  // aborted: nothing more to read
    }
    const qint64 arriving = m_reply->bytesAvailable();
    if (arriving <= 0) {
        return;
    }
    const qsizetype before = m_received.size();
    m_received.resize(before + arriving);
    const qint64 read = m_reply->read(m_received.data() + before, arriving);
    m_received.resize(before + std::max<qint64>(read, 0));
    if (m_received.size() > m_maxReplyBytes) {
        m_received.clear();
        stop(UserTexts::replyTooLarge(m_maxReplyBytes));
    }
}

SoapFault HttpsTransport::failure(const QNetworkReply& reply, const RequestBody& body) const
{
    if (m_stopReason.isEmpty() && reply.error() == QNetworkReply::SslHandshakeFailedError
        && !m_sslErrors.isEmpty()) {
        return certificateFailure(m_peer, m_sslErrors.front(), m_untrustedCertificateHint);
    }
    const QString text = m_stopReason.isEmpty() ? failureText(reply) : m_stopReason;
    const SoapFault::Kind kind = failureKind(body.taken() ? RequestSent::Yes : RequestSent::No);
    // Nothing sent; or a request that may go out again says what happened on the wire, as one not sent
    // does; so does an exchange cancelled or stopped at the size limit.
    if (kind != SoapFault::Kind::OutcomeUnknown || m_resend == Resend::Once
        || (!m_stopReason.isEmpty() && m_stopAfterSending.isEmpty())) {
        return SoapFault(text, kind);
    }
    QString how = m_stopAfterSending;
    if (m_stopReason.isEmpty()) {
        switch (reply.error()) {
        case QNetworkReply::RemoteHostClosedError:
        case QNetworkReply::ContentReSendError:
            how = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()
                      ? UserTexts::replyBodyHadArrived(arrivedText(reply))
                      : QString();
            break;
        case QNetworkReply::TimeoutError:
            how = UserTexts::timedOutAfterSending(QString());
            break;
        default:
            how = reply.errorString();
        }
    }
    return SoapFault(UserTexts::endedAfterSending(m_peer, how), kind);
}

QString HttpsTransport::failureText(const QNetworkReply& reply) const
{
    switch (reply.error()) {
    case QNetworkReply::SslHandshakeFailedError:  // a certificate error is failure()'s
        return UserTexts::handshakeFailure(m_peer, reply.errorString());
    case QNetworkReply::ConnectionRefusedError:
        return UserTexts::connectionRefused(m_peer);
    case QNetworkReply::HostNotFoundError:
        return UserTexts::hostNotFound(reply.url().host());
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ContentReSendError:  // the connection ended again before the reply began
        return closedText(reply);
    case QNetworkReply::TimeoutError:
        return UserTexts::exchangeTimedOut(m_peer);
    default:
        return UserTexts::exchangeFailed(m_peer, reply.errorString());
    }
}

QString HttpsTransport::closedText(const QNetworkReply& reply) const
{
    // A close and a reset come to the same error here, so the text names neither.
    // Qt hands on a reply's status and headers only once they are complete.
    if (!reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
        // The peer's certificate is known once a handshake has come so far, also on a kept connection.
        return reply.sslConfiguration().peerCertificate().isNull() ? UserTexts::closedDuringHandshake(m_peer)
                                                                   : UserTexts::closedBeforeReplying(m_peer);
    }
    return UserTexts::endedInReply(m_peer, arrivedText(reply));
}

QString HttpsTransport::arrivedText(const QNetworkReply& reply) const
{
    const QVariant announced = reply.header(QNetworkRequest::ContentLengthHeader);
    return UserTexts::arrivedBytes(m_received.size(), announced.isValid() ? announced.toLongLong() : -1);
}

QString HttpsTransport::redirectText(const QNetworkReply& reply, int status) const
{
    const QString statusLine = UserTexts::statusLine(
        status,
        QString::fromLatin1(reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray()));
    const QByteArray location = reply.rawHeader("Location");
    if (location.isEmpty()) {
        return UserTexts::redirectWithoutTarget(m_peer, statusLine);
    }
    const QUrl target = reply.url().resolved(QUrl::fromEncoded(location));
    return UserTexts::redirectNotFollowed(m_peer, target.toDisplayString(), statusLine);
}
