#include "CredentialMask_p.h"

#include "StrictXml.h"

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

QString withMaskedCredentials(const QString& envelope)
{
    const std::string text = envelope.toStdString();
    SecretFinder finder;
    if (readXmlElements(text, finder)) {
        finder.stoppedAt(text.size());
    }
    if (finder.ranges.empty()) {
        return envelope;
    }
    std::string masked;
    masked.reserve(text.size());
    std::size_t copied = 0;
    for (const Range& range : finder.ranges) {
        masked.append(text, copied, range.from - copied);
        masked += "***";
        copied = range.to;
    }
    masked.append(text, copied, std::string::npos);
    return QString::fromStdString(masked);
}
