#include "ContentDecoding_p.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace {

enum class Format { AsItStands, Gzip, Deflate, Unknown };

Format formatOf(const QByteArray& encoding)
{
    const QByteArray name = encoding.trimmed().toLower();
    if (name.isEmpty() || name == "identity") {
        return Format::AsItStands;
    }
    if (name == "gzip" || name == "x-gzip") {
        return Format::Gzip;
    }
    return name == "deflate" ? Format::Deflate : Format::Unknown;
}

// Data in the zlib format starts with a header whose first two bytes name deflate and, read as one
// number, are a multiple of 31. Bare deflate data begins so only by a rare chance.
bool hasZlibHeader(unsigned char first, unsigned char second)
{
    return (first & 0x0f) == Z_DEFLATED && (first * 256 + second) % 31 == 0;
}

}  // namespace

class ContentDecoder::Private {
public:
    explicit Private(const QByteArray& encoding)
        : format(formatOf(encoding))
        , name(QString::fromLatin1(encoding.trimmed()))
    {
        if (format == Format::Unknown) {
            outcome = UnknownEncoding;
        }
    }

    ~Private()
    {
        if (started) {
            inflateEnd(&stream);
        }
    }

    // Deflate data comes in two formats, told apart by its first two bytes: until they are in, they wait.
    bool start(QByteArrayView& piece)
    {
        int windowBits = 16 + MAX_WBITS;  // gzip
        if (format == Format::Deflate) {
            const qsizetype taken = std::min<qsizetype>(piece.size(), qsizetype(2 - waiting.size()));
            waiting += piece.first(taken);
            piece = piece.sliced(taken);
            if (waiting.size() < 2) {
                return false;
            }
            windowBits = hasZlibHeader(waiting[0], waiting[1]) ? MAX_WBITS : -MAX_WBITS;
        }
        if (inflateInit2(&stream, windowBits) != Z_OK) {
            fail(QStringLiteral("zlib cannot start"));
            return false;
        }
        started = true;
        return true;
    }

    // Inflates `input` (at most what zlib counts in one go), handing on what comes out.
    void inflatePiece(QByteArrayView input, const Taker& take)
    {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
        stream.avail_in = uInt(input.size());
        for (;;) {
            if (ended) {
                if (stream.avail_in == 0) {
                    return;
                }
                // gzip lets whole streams follow one another; deflate data is one stream.
                if (format != Format::Gzip) {
                    fail(QStringLiteral("data follows the end of the compressed data"));
                    return;
                }
                inflateReset(&stream);
                ended = false;
            }
            stream.next_out = reinterpret_cast<Bytef*>(out.data());
            stream.avail_out = uInt(out.size());
            const int result = inflate(&stream, Z_NO_FLUSH);
            const std::size_t produced = out.size() - stream.avail_out;
            if (produced > 0 && !take(QByteArrayView(out.data(), qsizetype(produced)))) {
                outcome = Stopped;
                return;
            }
            if (result == Z_STREAM_END) {
                ended = true;
            } else if (result == Z_BUF_ERROR || (result == Z_OK && stream.avail_in == 0 && stream.avail_out > 0)) {
                return;  // all of the input is in, and nothing more is waiting to come out
            } else if (result != Z_OK) {
                fail(stream.msg ? QString::fromLatin1(stream.msg) : QStringLiteral("zlib error %1").arg(result));
                return;
            }
        }
    }

    void fail(const QString& why)
    {
        outcome = Corrupt;
        detail = why;
    }

    const Format format;
    const QString name;
    Outcome outcome = Decoded;
    QString detail;
    QByteArray waiting;  // the first bytes of deflate data, until its format is known
    bool started = false;
    bool ended = false;  // at the end of a compressed stream
    bool anyInput = false;
    z_stream stream{};
    std::array<char, 64 * 1024> out;
};

ContentDecoder::ContentDecoder(const QByteArray& encoding)
    : d(std::make_unique<Private>(encoding))
{
}

ContentDecoder::~ContentDecoder() = default;

QString ContentDecoder::name() const
{
    return d->name;
}

ContentDecoder::Outcome ContentDecoder::decode(QByteArrayView piece, const Taker& take)
{
    if (d->outcome != Decoded || piece.isEmpty()) {
        return d->outcome;
    }
    if (d->format == Format::AsItStands) {
        if (!take(piece)) {
            d->outcome = Stopped;
        }
        return d->outcome;
    }
    d->anyInput = true;
    if (!d->started && !d->start(piece)) {
        return d->outcome;
    }
    if (!d->waiting.isEmpty()) {
        const QByteArray head = std::exchange(d->waiting, {});
        d->inflatePiece(head, take);
    }
    // zlib counts its buffers in uInt; larger pieces go through in parts of that size.
    constexpr qsizetype largest = std::numeric_limits<uInt>::max();
    while (d->outcome == Decoded && !piece.isEmpty()) {
        const qsizetype size = std::min(piece.size(), largest);
        d->inflatePiece(piece.first(size), take);
        piece = piece.sliced(size);
    }
    return d->outcome;
}

ContentDecoder::Outcome ContentDecoder::outcome() const
{
    return d->outcome;
}

ContentDecoder::Outcome ContentDecoder::finish()
{
    if (d->outcome == Decoded && d->anyInput && !d->ended) {
        d->outcome = Truncated;
    }
    return d->outcome;
}

QString ContentDecoder::detail() const
{
    return d->detail;
}
