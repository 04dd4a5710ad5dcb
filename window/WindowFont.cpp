#include "WindowFont.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <algorithm>

namespace {

constexpr int narrowestStretch = 62;  // about the width of the narrow faces when the stand-in is a wide one
constexpr qreal smallestPointSize = 1;
constexpr qreal pointSizeStep = 0.25;

bool fits(const QFontMetrics& metrics, const CaptionRoom& caption)
{
    if (caption.wraps) {
        const QRect lines =
            metrics.boundingRect(QRect(QPoint(0, 0), QSize(caption.room.width(), QWIDGETSIZE_MAX)),
                                 Qt::TextWordWrap, caption.text);
        return lines.width() <= caption.room.width() && lines.height() <= caption.room.height();
    }
    // One line drawn from the box's top: its ink must end above the box's bottom, and neither its advance
    // nor its ink (which some glyphs draw past the advance) may pass the room's sides.
    const QRect ink = metrics.tightBoundingRect(caption.text);
    const int width =
        std::max(metrics.horizontalAdvance(caption.text), ink.right() + 1) - std::min(0, ink.left());
    return width <= caption.room.width() && metrics.ascent() + ink.bottom() < caption.room.height();
}

bool allFit(const QList<CaptionRoom>& captions, const QFont& font)
{
    const QFontMetrics metrics(font);
    return std::all_of(captions.begin(), captions.end(),
                       [&metrics](const CaptionRoom& caption) { return fits(metrics, caption); });
}

int groupBoxTitleRoom(const QGroupBox& frame)
{
    QStyleOptionGroupBox option;
    option.initFrom(&frame);
    option.text = frame.title();
    option.subControls = QStyle::SC_GroupBoxLabel;
    const QRect title =
        frame.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &frame);
    // The title starts this far in; the same margin is kept at the other end.
    return frame.width() - 2 * std::max(0, title.left());
}

}  // namespace

QList<CaptionRoom> captionRooms(const QWidget& window)
{
    QList<CaptionRoom> captions;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!qobject_cast<QStatusBar*>(label->parentWidget())) {
            captions.append({label->text(), label->contentsRect().size(), label->wordWrap()});
        }
    }
    for (const QPushButton* button : window.findChildren<QPushButton*>()) {
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        captions.append({button->text(), QSize(button->width() - 2 * margin, button->height())});
    }
    for (const QGroupBox* frame : window.findChildren<QGroupBox*>()) {
        captions.append({frame->title(), QSize(groupBoxTitleRoom(*frame), QWIDGETSIZE_MAX)});
    }
    for (const QHeaderView* header : window.findChildren<QHeaderView*>()) {
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int section = 0; header->model() && section < header->count(); ++section) {
            if (header->sectionSize(section) > 0 && !header->isSectionHidden(section)) {
                const QString text = header->model()->headerData(section, header->orientation()).toString();
                captions.append({text, QSize(header->sectionSize(section) - 2 * margin, QWIDGETSIZE_MAX)});
            }
        }
    }
    return captions;
}

QFont fittingFont(const QList<CaptionRoom>& captions, const QStringList& families, qreal pointSize)
{
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    if (allFit(captions, font)) {
        return font;
    }
    // The stretch asks the font matcher for a condensed face of the family first, and makes one by
    // scaling where there is none.
    for (int stretch = QFont::Unstretched; stretch >= narrowestStretch; --stretch) {
        font.setStretch(stretch);
        if (allFit(captions, font)) {
            return font;
        }
    }
    for (qreal size = pointSize - pointSizeStep; size >= smallestPointSize; size -= pointSizeStep) {
        font.setPointSizeF(size);
        if (allFit(captions, font)) {
            return font;
        }
    }
    return font;
}

QFont windowFont(const QWidget& window)
{
    const QStringList narrowFaces{QStringLiteral("Nimbus Sans Narrow"),
                                  QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial Narrow"),
                                  QStringLiteral("Helvetica Narrow")};
    return fittingFont(captionRooms(window), narrowFaces, 7.5);
}
