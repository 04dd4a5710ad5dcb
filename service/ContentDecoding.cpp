#include "ContentDecoding_p.h"

#include "UserTexts_p.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace {

// zlib counts its buffers in uInt; larger bodies go through in pieces of this size.
constexpr qint64 largestPiece = std::numeric_limits<uInt>::max();

// Data in the zlib format starts with a header whose first two bytes name deflate and, read as one
// number, are a multiple of 31. Bare deflate data begins so only by a rare chance.
bool hasZlibHeader(const QByteArray& body)
{
    if (body.size() < 2) {
        return false;
    }
    const unsigned first = static_cast<unsigned char>(body[0]);
    const unsigned second = static_cast<unsigned char>(body[1]);
    return (first & 0x0f) == Z_DEFLATED && (first * 256 + second) % 31 == 0;
}

// Inflates `body` with zlib's `windowBits` (which choose the format). `members`: whole streams may follow
// one another, as gzip allows.
DecodedContent inflated(const QByteArray& body, int windowBits, bool members, qint64 maxBytes)
{
    z_stream stream{};
    if (inflateInit2(&stream, windowBits) != Z_OK) {
        return {DecodedContent::Corrupt, {}, UserTexts::zlibCannotStart()};
    }
    // One byte of room beyond the limit tells a body that would exceed it.
    const qint64 room = maxBytes + 1;
    QByteArray out(qsizetype(std::min(room, std::max<qint64>(body.size() * 4, 4096))), Qt::Uninitialized);
    qint64 given = 0;
    qint64 produced = 0;
    DecodedContent decoded{DecodedContent::Decoded, {}, {}};
    for (;;) {
        if (produced == out.size()) {
            out.resize(qsizetype(std::min(room, out.size() * qint64(2))));
        }
        if (stream.avail_in == 0 && given < body.size()) {
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.constData() + given));
            stream.avail_in = uInt(std::min(body.size() - given, largestPiece));
            given += stream.avail_in;
        }
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
        stream.avail_out = uInt(std::min(out.size() - produced, largestPiece));
        const uInt space = stream.avail_out;
        const int result = inflate(&stream, Z_NO_FLUSH);
        produced += space - stream.avail_out;
        if (produced > maxBytes) {
            decoded.outcome = DecodedContent::TooLarge;
            break;
        }
        const bool inputLeft = stream.avail_in > 0 || given < body.size();
        if (result == Z_STREAM_END) {
            if (!inputLeft) {
                break;
            }
            if (!members) {
                decoded = {DecodedContent::Corrupt, {}, UserTexts::dataAfterCompressedEnd()};
                break;
            }
            inflateReset(&stream);
        } else if (result == Z_OK || result == Z_BUF_ERROR) {
            if (!inputLeft && stream.avail_out > 0) {
                decoded.outcome = DecodedContent::Truncated;
                break;
            }
        } else {
            decoded = {DecodedContent::Corrupt,
                       {},
                       stream.msg ? QString::fromLatin1(stream.msg) : UserTexts::zlibError(result)};
            break;
        }
    }
    inflateEnd(&stream);
    if (decoded.outcome == DecodedContent::Decoded) {
        out.truncate(qsizetype(produced));
        decoded.body = std::move(out);
    }
    return decoded;
}

}  // namespace

DecodedContent decodeContent(const QByteArray& encoding, const QByteArray& body, qint64 maxBytes)
{
    const QByteArray name = encoding.trimmed().toLower();
    if (name == "identity" || body.isEmpty()) {
        return {DecodedContent::Decoded, body, {}};
    }
    if (name == "gzip" || name == "x-gzip") {
        return inflated(body, 16 + MAX_WBITS, true, maxBytes);
    }
    if (name == "deflate") {
        return inflated(body, hasZlibHeader(body) ? MAX_WBITS : -MAX_WBITS, false, maxBytes);
    }
    return {DecodedContent::UnknownEncoding, {}, {}};
}
