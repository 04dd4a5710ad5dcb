#include "CommandButton.h"

#include <QKeyEvent>

CommandButton::CommandButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent)
{
    // An auto-default button would make itself the default of a dialog it sits in.
    setAutoDefault(false);
}

void CommandButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QPushButton::keyPressEvent(event);
        return;
    }
    // A held key presses once, as Space does: the repeats would start the command again after it ends.
    if (!event->isAutoRepeat()) {
        click();
    }
    event->accept();
}
