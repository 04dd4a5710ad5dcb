/*
 * Takes a reply body through one pipeline: each arriving piece is counted against the size limit,
 * decoded, counted again, then fed to the XML reader. The calls go begin(), take() for each piece,
 * end(), then xmlProblem(). Failures come back as message texts, an empty string meaning success.
 * The byte counters and the blank check gathered on the way decide which message is given at the
 * end.
 */
#include "ReplyReader_p.h"


namespace {

QString byteSize(qint64 bytes)
{
    constexpr qint64 mebibyte = qint64(1) << 20;
    // Exact multiples read as MiB, so 33554432 gives "32 MiB", while 1500000 stays "1500000 bytes"
    // rather than being rounded.
    return bytes % mebibyte == 0 ? QStringLiteral("%1 MiB").arg(bytes / mebibyte)
                                 : QStringLiteral("%1 bytes").arg(bytes);
}

QString tooLarge(qint64 limit)
{
    return QStringLiteral("The service's reply is larger than the limit of %1").arg(byteSize(limit));
}

}  // namespace

ReplyReader::ReplyReader(qint64 maxBytes, bool keepBody)
    : m_maxBytes(maxBytes)
    , m_keepBody(keepBody)
{
}

QString ReplyReader::begin(const QByteArray& contentEncoding, qint64 announcedLength)
{
    m_decoder = std::make_unique<ContentDecoder>(contentEncoding);
    if (announcedLength > m_maxBytes) {
        return tooLarge(m_maxBytes);
    }
    // With a content encoding the announced length counts encoded bytes, which says nothing of the
    // XML's size. The limit is checked first, so the builder is never told to expect more than it.
    if (announcedLength > 0 && contentEncoding.isEmpty()) {
        m_builder.expect(std::size_t(announcedLength));
    }
    // Asked for uncompressed all the same: a server may compress regardless.
    if (m_decoder->outcome() == ContentDecoder::UnknownEncoding) {
        return QStringLiteral("The service's reply is in the content encoding \"%1\", which this client cannot "
                              "decode")
            .arg(m_decoder->name());
    }
    return {};
}

QString ReplyReader::take(QByteArrayView piece)
{
    // Counted before decoding, so a piece that crosses the limit never reaches the decoder.
    m_arrivedBytes += piece.size();
    if (m_arrivedBytes > m_maxBytes) {
        return tooLarge(m_maxBytes);
    }
    const ContentDecoder::Outcome outcome =
        m_decoder->decode(piece, [this](QByteArrayView part) { return takeDecoded(part); });
    return decoderFailure(outcome);
}

bool ReplyReader::takeDecoded(QByteArrayView part)
{
    // Counted apart from the arrived bytes, since a small compressed body can decode to a very
    // large one. The part that crosses the limit is neither kept nor parsed; returning false stops
    // the decoder.
    m_decodedBytes += part.size();
    if (m_decodedBytes > m_maxBytes) {
        return false;
    }
    if (m_keepBody) {
        m_body += part;
    }
    m_anyMarkup = m_anyMarkup || !part.trimmed().isEmpty();
    m_xml.read({part.data(), std::size_t(part.size())});
    return true;
}

QString ReplyReader::end()
{
    // The XML reader is told of the end only when the decoder finished without a failure;
    // otherwise the decoder's message is the one returned.
    const QString failure = decoderFailure(m_decoder->finish());
    if (failure.isEmpty()) {
        m_xml.finish();
    }
    return failure;
}

QString ReplyReader::xmlProblem() const
{
    // The first match wins, so a body of blanks alone is reported as empty, whatever the XML
    // reader made of it.
    if (!m_anyMarkup) {
        return QStringLiteral("The service sent an empty reply");
    }
    if (m_xml.doctypeFound()) {
        return QStringLiteral("The service's reply holds a DOCTYPE, which is refused");
    }
    if (m_xml.endedEarly()) {
        return QStringLiteral("The service's reply ended early: its XML document stops after %1 bytes")
            .arg(m_decodedBytes);
    }
    if (const std::optional<XmlProblem>& problem = m_xml.problem()) {
        return QStringLiteral("The service's reply is not XML: %1 (line %2, column %3)")
            .arg(QString::fromStdString(problem->reason))
            .arg(problem->line)
            .arg(problem->column);
    }
    return {};
}

QString ReplyReader::decoderFailure(ContentDecoder::Outcome outcome) const
{
    const QString name = m_decoder->name();
    switch (outcome) {
    case ContentDecoder::Decoded:
    case ContentDecoder::UnknownEncoding:  // told by begin()
        return {};
    case ContentDecoder::Stopped:  // by the limit; as they arrive, the bytes are held to it before decoding
        return QStringLiteral("The service's reply, decoded from %1, is larger than the limit of %2")
            .arg(name, byteSize(m_maxBytes));
    case ContentDecoder::Truncated:
        return QStringLiteral("The service's reply ended early: its %1 data stops after %2 bytes")
            .arg(name)
            .arg(m_arrivedBytes);
    case ContentDecoder::Corrupt:
        break;
    }
    return QStringLiteral("The service's %1 reply cannot be decoded: %2").arg(name, m_decoder->detail());
}
