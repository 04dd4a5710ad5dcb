#include "CredentialMask_p.h"

#include <QXmlStreamReader>

#include <vector>

namespace {

struct Range {
    qsizetype from;
    qsizetype to;
};

bool isSecret(QStringView localName)
{
    return localName == u"password" || localName == u"token";
}

// The character ranges of the secret elements' contents, in document order.
std::vector<Range> secretRanges(const QString& envelope)
{
    std::vector<Range> ranges;
    QXmlStreamReader reader(envelope);
    reader.setNamespaceProcessing(false);  // local names by name(), prefixes need no declaration
    int depth = 0;
    int headerDepth = -1;
    int secretDepth = -1;
    qsizetype secretFrom = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (depth == 2 && reader.name() == u"Header") {
                headerDepth = depth;
            } else if (headerDepth > 0 && secretDepth < 0 && isSecret(reader.name())) {
                secretDepth = depth;
                secretFrom = reader.characterOffset();
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (depth == secretDepth) {
                // The offset is past the end tag; an empty element has no contents to mask.
                const qsizetype end = reader.characterOffset();
                if (end > secretFrom) {
                    ranges.push_back({secretFrom, envelope.lastIndexOf(QLatin1String("</"), end - 1)});
                }
                secretDepth = -1;
            } else if (depth == headerDepth) {
                headerDepth = -1;
            }
            --depth;
        }
    }
    if (secretDepth >= 0) {
        ranges.push_back({secretFrom, envelope.size()});
    }
    return ranges;
}

}  // namespace

QString withMaskedCredentials(const QString& envelope)
{
    QString masked;
    qsizetype copied = 0;
    for (const Range& range : secretRanges(envelope)) {
        masked += QStringView(envelope).mid(copied, range.from - copied);
        masked += QLatin1String("***");
        copied = range.to;
    }
    masked += QStringView(envelope).mid(copied);
    return masked;
}
