#include "HighlightCaptionFrame.h"

#include <QStyleOptionGroupBox>

HighlightCaptionFrame::HighlightCaptionFrame(const QString& title, QWidget* parent)
    : QGroupBox(title, parent)
{
}

void HighlightCaptionFrame::initStyleOption(QStyleOptionGroupBox* option) const
{
    QGroupBox::initStyleOption(option);
    const QColor highlight = option->palette.color(QPalette::Highlight);
    // Some styles draw the caption in textColor, others in the option's window-text colour.
    option->textColor = highlight;
    option->palette.setColor(QPalette::WindowText, highlight);
}
