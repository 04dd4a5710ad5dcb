#pragma once

#include "ContentDecoding_p.h"
#include "HttpsTransport_p.h"
#include "ReplyTree_p.h"
#include "ReplyTreeBuilder_p.h"
#include "StrictXmlReader.h"

#include <QByteArray>
#include <QString>

#include <memory>

// Takes a reply's body in as it arrives, piece by piece: decodes its content encoding, holds it to the size
// limit, and reads its XML into a ReplyTree there and then, so that once the last piece is in, only that
// piece is left to read. Any split of the body into pieces gives the same tree and the same texts.
//
// The XML is read to the strict rules of StrictXml.h (no DOCTYPE, so no entity is ever declared or
// expanded, and nothing external is loaded), but for the namespace rules: prefixes are ignored, as paths
// ignore them.
class ReplyReader : public ReplyBodySink {
public:
    // `maxBytes` holds for the body as it arrives and once decoded; `keepBody` keeps the decoded body, for
    // a trace.
    ReplyReader(qint64 maxBytes, bool keepBody);
    ReplyReader(const ReplyReader&) = delete;
    ReplyReader& operator=(const ReplyReader&) = delete;

    QString begin(const QByteArray& contentEncoding, qint64 announcedLength) override;
    QString take(QByteArrayView piece) override;
    QString end() override;

    // After end(): why the body is no whole XML document (empty, ended early, not XML, a DOCTYPE), or
    // empty when tree() holds it.
    QString xmlProblem() const;
    ReplyTree takeTree() { return std::move(m_tree); }
    // The decoded body, when kept.
    const QByteArray& body() const { return m_body; }

private:
    bool takeDecoded(QByteArrayView part);
    QString decoderFailure(ContentDecoder::Outcome outcome) const;

    const qint64 m_maxBytes;
    const bool m_keepBody;
    std::unique_ptr<ContentDecoder> m_decoder;  // from begin() on
    ReplyTree m_tree;
    ReplyTreeBuilder m_builder{m_tree};
    StrictXmlReader m_xml{m_builder, StrictXmlReader::Namespaces::Ignored};
    qint64 m_arrivedBytes = 0;
    qint64 m_decodedBytes = 0;
    bool m_anyMarkup = false;  // any byte but blanks
    QByteArray m_body;
};
