#pragma once

#include <QPoint>
#include <QString>

class QWidget;

// Shows a text whole as `widget`'s tooltip, for a control that cuts it. The text is shown as it reads:
// markup in it (a targeting text, a fault from the service) is never taken for rich text, every space is
// kept, and each line of it is broken to lines of about 80 characters, between words where it can and
// anywhere where it cannot, since markup has no spaces to break at.
//
//     bool MyLabel::event(QEvent* event)
//     {
//         if (event->type() == QEvent::ToolTip && !showsWholeText()) {
//             showWholeTextToolTip(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
//             return true;
//         }
//         return QLabel::event(event);
//     }
void showWholeTextToolTip(const QPoint& globalPos, const QString& text, QWidget* widget);
