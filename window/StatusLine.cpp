#include "StatusLine.h"

#include "WholeTextToolTip.h"

#include <QHelpEvent>

StatusLine::StatusLine(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    // The status bar gives it its width; a long text is cut at the bar's edge instead of widening it.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

// As the label lays out a plain text: inside its contents and margin, without indent as it has no frame.
bool StatusLine::showsWholeText() const
{
    const QSize needed = fontMetrics().size(0, text());
    const QRect shown = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    return needed.width() <= shown.width() && needed.height() <= shown.height();
}

bool StatusLine::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && !showsWholeText()) {
        showWholeTextToolTip(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        return true;
    }
    return QLabel::event(event);
}
