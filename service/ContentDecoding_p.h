#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <memory>

// A reply body in an HTTP content encoding, decoded piece by piece as it arrives: gzip (also as "x-gzip")
// and deflate (zlib data, or bare deflate data as some servers send it), with zlib; "identity" and no
// encoding as they stand. Decoded bytes are handed on in parts of at most 64 KiB, so that whoever takes
// them can hold them to a limit before a small compressed body has grown past it.
//
//   ContentDecoder decoder(reply.rawHeader("Content-Encoding"));
//   decoder.decode(piece, [&](QByteArrayView part) { return take(part); });  // for each piece
//   if (decoder.finish() != ContentDecoder::Decoded) { ... decoder.detail() ... }
class ContentDecoder {
public:
    enum Outcome {
        Decoded,          // so far, or (from finish()) all of it
        UnknownEncoding,  // not one of the encodings above (also a list of several)
        Stopped,          // the taker refused a part
        Truncated,        // (from finish()) the compressed data ends before its end marker
        Corrupt,          // the compressed data is damaged; detail() says how
    };
    // The taker of decoded parts: false to stop decoding.
    using Taker = std::function<bool(QByteArrayView)>;

    // `encoding` is the Content-Encoding header's value, in any letter case; empty for none.
    explicit ContentDecoder(const QByteArray& encoding);
    ~ContentDecoder();
    ContentDecoder(const ContentDecoder&) = delete;
    ContentDecoder& operator=(const ContentDecoder&) = delete;

    // The encoding's name as the header gives it, trimmed.
    QString name() const;
    // Decoded so far, or why not: from the start, UnknownEncoding for an encoding this cannot decode.
    Outcome outcome() const;
    // Decodes the next piece, handing its decoded parts to `take`. Once an outcome other than Decoded has
    // come, later pieces change nothing.
    Outcome decode(QByteArrayView piece, const Taker& take);
    // The body ends: Decoded, or why it cannot be, as decode() last gave it or Truncated.
    Outcome finish();
    QString detail() const;

private:
    class Private;
    std::unique_ptr<Private> d;
};
