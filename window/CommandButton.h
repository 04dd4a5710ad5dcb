#pragma once

#include <QPushButton>

// A command button as on the desktops this window comes from: Return and Enter press it while it has the
// focus, as Space does, and it is never the window's default, so Return elsewhere presses nothing.
//
//     auto* connect = new CommandButton(QStringLiteral("Connect"), frame);
//     QObject::connect(connect, &QPushButton::clicked, frame, [] { ... });  // a click, Space or Return
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    explicit CommandButton(const QString& caption, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
