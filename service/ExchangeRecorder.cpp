#include "ExchangeRecorder_p.h"

#include "CredentialMask_p.h"
#include "SoapFault.h"

namespace {

// The first `limit` bytes of UTF-8 text, fewer when that would cut a character in two.
QByteArray utf8Prefix(const QByteArray& text, qint64 limit)
{
    if (text.size() <= limit) {
        return text;
    }
    qsizetype end = qsizetype(limit);
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80) {
        --end;
    }
    return text.first(end);
}

}  // namespace

SoapExchange ExchangeRecorder::started(const QString& operation, const QString& url,
                                       const QString& soapAction, const QByteArray& envelope)
{
    m_secrets.clear();
    const QByteArray masked = withMaskedCredentials(envelope, &m_secrets);
    SoapExchange record;
    record.number = ++m_count;
    record.startedAt = QDateTime::currentDateTime();
    record.operation = withSecretsMasked(operation, m_secrets);
    record.endpoint = withSecretsMasked(url, m_secrets);
    record.soapAction = withSecretsMasked(soapAction, m_secrets);
    record.method = QStringLiteral("POST");
    record.requestHeaders = this->masked(HttpsTransport::requestHeaders(soapAction, envelope.size()));
    // Masked whole and then cut: a request is small, and its secrets are learnt from all of it.
    const QByteArray prefix = utf8Prefix(masked, SoapExchange::keptBodyBytes);
    const bool cut = prefix.size() < masked.size();
    record.request = {withSecretsMasked(prefix, m_secrets, cut), cut ? prefix.size() : envelope.size(),
                      envelope.size()};
    m_clock.start();
    return record;
}

void ExchangeRecorder::received(SoapExchange& record, const HttpReply& http) const
{
    record.status = http.status;
    record.reasonPhrase = withSecretsMasked(http.reasonPhrase, m_secrets);
    record.replyHeaders = masked(http.headers);
    record.reply = kept(http.body);
}

void ExchangeRecorder::finished(SoapExchange& record, const SoapFault* fault) const
{
    record.durationMs = m_clock.elapsed();
    if (!fault) {
        record.outcome = SoapExchange::Outcome::Reply;
        return;
    }
    record.failure = withSecretsMasked(fault->text(), m_secrets);
    if (fault->kind() == SoapFault::Kind::OutcomeUnknown) {
        record.outcome = SoapExchange::Outcome::Unknown;
    } else {
        // A failure of another kind after a status line came is the service's answer; without one, no
        // byte of the request was written (HttpsTransport).
        record.outcome = record.status != 0 ? SoapExchange::Outcome::Fault : SoapExchange::Outcome::NotSent;
    }
}

SoapExchange::Body ExchangeRecorder::kept(const QByteArray& body) const
{
    // Masked after the cut, so that a large reply is read no further than it is kept; a reply cut in its
    // Header has that Header masked to the end.
    const QByteArray prefix = utf8Prefix(body, SoapExchange::keptBodyBytes);
    const bool cut = prefix.size() < body.size();
    return {withSecretsMasked(withMaskedCredentials(prefix), m_secrets, cut), prefix.size(), body.size()};
}

QList<SoapExchange::Header> ExchangeRecorder::masked(const HttpHeaders& headers) const
{
    QList<SoapExchange::Header> result;
    result.reserve(headers.size());
    for (const auto& [name, value] : headers) {
        result.append({withSecretsMasked(name, m_secrets), withSecretsMasked(value, m_secrets)});
    }
    return result;
}
