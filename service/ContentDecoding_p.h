#pragma once

#include <QByteArray>
#include <QString>

// A reply body in an HTTP content encoding, decoded: gzip (also as "x-gzip") and deflate (zlib data,
// or bare deflate data as some servers send it), with zlib; "identity" as it stands. The decoded size is
// held to a limit as it grows, so that a small compressed body cannot expand past it.
//
//   const DecodedContent decoded = decodeContent(reply.rawHeader("Content-Encoding"), body, limit);
//   if (decoded.outcome == DecodedContent::Decoded) use(decoded.body);
struct DecodedContent {
    enum Outcome {
        Decoded,          // body holds the decoded bytes
        UnknownEncoding,  // not one of the encodings above (also a list of several)
        TooLarge,         // the decoded body would be larger than the limit
        Truncated,        // the compressed data ends before its end marker
        Corrupt,          // the compressed data is damaged; detail says how
    };
    Outcome outcome = Decoded;
    QByteArray body;
    QString detail;
};

// `encoding` is the Content-Encoding header's value, in any letter case.
DecodedContent decodeContent(const QByteArray& encoding, const QByteArray& body, qint64 maxBytes);
