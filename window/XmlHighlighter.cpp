/*
 * Colours XML one text block at a time, with formats taken from the palette once, at construction.
 * Each block goes through four patterns in turn, and where matches overlap the later pass replaces
 * the earlier format. No state passes from one block to the next.
 */
#include "XmlHighlighter.h"

#include <QPalette>

namespace {

const QRegularExpression tagPattern(QStringLiteral(R"(</?[\w:.\-]+|/?>|<\?[\w:.\-]+|\?>)"));
const QRegularExpression attributePattern(QStringLiteral(R"(\s([\w:.\-]+)\s*=)"));
const QRegularExpression valuePattern(QStringLiteral(R"(=\s*("[^"]*"|'[^']*'))"));
// A comment left open matches up to the end of its block.
const QRegularExpression commentPattern(QStringLiteral(R"(<!--.*?(-->|$))"));

QTextCharFormat coloured(const QColor& colour)
{
    QTextCharFormat format;
    format.setForeground(colour);
    return format;
}

}  // namespace

XmlHighlighter::XmlHighlighter(QTextDocument* document, const QPalette& palette)
    : QSyntaxHighlighter(document)
{
    // Lightness runs from 0 to 255; a white base (255) gets the dark green for values.
    const bool darkBase = palette.color(QPalette::Base).lightness() < 128;
    m_tag = coloured(palette.color(QPalette::Link));
    m_attribute = coloured(palette.color(QPalette::LinkVisited));
    m_value = coloured(darkBase ? QColor(0x8f, 0xd0, 0x8f) : QColor(0x1a, 0x6f, 0x1a));
    m_comment = coloured(palette.color(QPalette::PlaceholderText));
}

void XmlHighlighter::highlightBlock(const QString& text)
{
    if (!text.contains(QLatin1Char('<')) && !text.contains(QLatin1Char('>'))) {
        return;  // text, a header or a line of a value: nothing to colour
    }
    colour(text, tagPattern, m_tag);
    colour(text, attributePattern, m_attribute, 1);
    colour(text, valuePattern, m_value, 1);
    // Last, so that tags and quoted values inside a comment take its format.
    colour(text, commentPattern, m_comment);
}

void XmlHighlighter::colour(const QString& text, const QRegularExpression& pattern,
                            const QTextCharFormat& format, int group)
{
    // In ` id="7"`, group 1 of the attribute pattern starts at 1 with length 2, leaving out the
    // space and the equals sign.
    for (QRegularExpressionMatchIterator matches = pattern.globalMatch(text); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        setFormat(int(match.capturedStart(group)), int(match.capturedLength(group)), format);
    }
}
