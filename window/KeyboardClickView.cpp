#include "KeyboardClickView.h"

#include <QItemSelectionModel>
#include <QKeyEvent>

namespace {

bool isClickKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

}  // namespace

KeyboardClickView::KeyboardClickView(QWidget* parent)
    : QTreeView(parent)
{
}

void KeyboardClickView::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex current = currentIndex();
    if (!isClickKey(event->key()) || !current.isValid() || state() == EditingState) {
        QTreeView::keyPressEvent(event);
        return;
    }
    // A held key clicks once: the repeats would run the handler again after it ends.
    if (!event->isAutoRepeat()) {
        // The selection a mouse press on the row would make (Control deselects a selected row).
        selectionModel()->select(current, selectionCommand(current, event));
        emit clicked(current);
    }
    event->accept();
}
