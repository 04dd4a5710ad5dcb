#include "WholeTextToolTip.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QToolTip>

namespace {

// The width that a tooltip gives a wrapped text of its own accord.
constexpr int charactersPerLine = 80;

// `text` in lines no wider than `width` in `font`; a line break of the text stays one.
QStringList brokenLines(const QString& text, const QFont& font, qreal width)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    return lines;
}

}  // namespace

void showWholeTextToolTip(const QPoint& globalPos, const QString& text, QWidget* widget)
{
    const QFont font = QToolTip::font();
    const QStringList lines =
        brokenLines(text, font, QFontMetricsF(font).averageCharWidth() * charactersPerLine);
    // Rich text that shows the plain text as it reads: markup escaped, white space kept, and the lines as
    // broken here, which the tooltip breaks no further.
    const QString shown = lines.join(QLatin1Char('\n')).toHtmlEscaped();
    QToolTip::showText(globalPos, QStringLiteral("<p style=\"white-space:pre\">%1</p>").arg(shown), widget);
}
