#include "CredentialMask_p.h"

#include "StrictXml.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Range {
    std::size_t from;
    std::size_t to;
};

bool isSecret(std::string_view localName)
{
    return localName == "password" || localName == "token";
}

// Finds the byte ranges of the secret elements' contents in the SOAP Header (a child of the root named
// so), in document order; of secrets nested in secrets, the outermost.
class SecretFinder : public XmlElementVisitor {
public:
    void startElement(std::string_view localName, std::size_t contentStart) override
    {
        ++m_depth;
        if (m_depth == 2 && localName == "Header") {
            m_headerFrom = contentStart;
            m_inHeader = true;
        } else if (m_inHeader && m_secretDepth < 0 && isSecret(localName)) {
            m_secretDepth = m_depth;
            m_secretFrom = contentStart;
        }
    }

    void endElement(std::size_t contentEnd, bool emptyTag) override
    {
        if (m_depth == m_secretDepth) {
            // "<token/>" has no content to mask; "<token></token>" reads "***" as any other.
            if (!emptyTag) {
                ranges.push_back({m_secretFrom, contentEnd});
            }
            m_secretDepth = -1;
        } else if (m_depth == 2 && m_inHeader) {
            m_inHeader = false;
        }
        --m_depth;
    }

    // Where the reader stopped at a problem inside a Header, what it could not read may hold a secret:
    // the whole Header is masked, from its content to the end of the text.
    void stoppedAt(std::size_t textEnd)
    {
        if (m_inHeader) {
            while (!ranges.empty() && ranges.back().from >= m_headerFrom) {
                ranges.pop_back();
            }
            ranges.push_back({m_headerFrom, textEnd});
        }
    }

    std::vector<Range> ranges;

private:
    int m_depth = 0;
    bool m_inHeader = false;
    std::size_t m_headerFrom = 0;
    int m_secretDepth = -1;
    std::size_t m_secretFrom = 0;
};

}  // namespace

QByteArray withMaskedCredentials(const QByteArray& envelope, std::vector<QByteArray>* secrets)
{
    const std::string_view text(envelope.constData(), std::size_t(envelope.size()));
    // A secret element is named so in the text itself: a large reply without either name is not read.
    if (text.find("password") == std::string_view::npos && text.find("token") == std::string_view::npos) {
        return envelope;
    }
    SecretFinder finder;
    if (readXmlElements(text, finder)) {
        finder.stoppedAt(text.size());
    }
    if (finder.ranges.empty()) {
        return envelope;
    }
    QByteArray masked;
    masked.reserve(envelope.size());
    std::size_t copied = 0;
    for (const Range& range : finder.ranges) {
        masked.append(text.substr(copied, range.from - copied));
        masked += "***";
        if (secrets && range.to > range.from) {
            secrets->push_back(envelope.sliced(qsizetype(range.from), qsizetype(range.to - range.from)));
        }
        copied = range.to;
    }
    masked.append(text.substr(copied));
    return masked;
}

QString withMaskedCredentials(const QString& envelope)
{
    return QString::fromUtf8(withMaskedCredentials(envelope.toUtf8()));
}

QByteArray withSecretsMasked(QByteArray text, const std::vector<QByteArray>& secrets, bool cutAtEnd)
{
    const QByteArray mask = QByteArrayLiteral("***");
    for (const QByteArray& secret : secrets) {
        text.replace(secret, mask);
    }
    if (cutAtEnd) {
        for (const QByteArray& secret : secrets) {
            for (qsizetype begun = std::min(secret.size() - 1, text.size()); begun > 0; --begun) {
                if (text.endsWith(QByteArrayView(secret).first(begun))) {
                    text.replace(text.size() - begun, begun, mask);
                    break;
                }
            }
        }
    }
    return text;
}

QString withSecretsMasked(const QString& text, const std::vector<QByteArray>& secrets)
{
    return secrets.empty() ? text : QString::fromUtf8(withSecretsMasked(text.toUtf8(), secrets));
}
