#pragma once

#include <QTreeView>

// A list whose current row Return, Enter and Space click as the mouse does: the row is selected as a
// click selects it, and clicked() is emitted for it. Moving the current row with the arrow keys emits
// nothing, so a handler of clicked() runs for a chosen row only, not for every row passed on the way.
//
//     auto* list = new KeyboardClickView(parent);
//     QObject::connect(list, &QTreeView::clicked, parent, [](const QModelIndex& row) { ... });
class KeyboardClickView : public QTreeView {
    Q_OBJECT
public:
    explicit KeyboardClickView(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
