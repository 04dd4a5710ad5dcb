#pragma once

#include <QObject>
#include <QPointer>
#include <QVector>

#include <functional>

class QStatusBar;
class QWidget;
class StatusLine;

// The window's machinery for commands: the status line, the busy state and the command frame. Every control
// whose event starts a command joins it with one call; the busy state disables exactly those controls, in
// the order they joined, so that no second command starts while one runs.
//
//   auto* commands = new CommandFrame(window, *statusBar);
//   commands->addCommandControl(connectButton);
//   QObject::connect(connectButton, &QPushButton::clicked, &window,
//                    [commands] { commands->runCommand([] { return QStringLiteral("Ok."); }); });
class CommandFrame : public QObject {
    Q_OBJECT
public:
    // A child of `window`, named "commandFrame". Its status line is `statusBar`'s one text, named
    // "StatusBar1Text", a permanent widget that no temporary message or status tip covers or clears.
    CommandFrame(QWidget& window, QStatusBar& statusBar);
    // Restores the pointer when destroyed busy.
    ~CommandFrame() override;

    // `control` starts a command: from now on it is disabled while the window is busy.
    void addCommandControl(QWidget* control);

    // The status line: every write replaces the whole text, which also names the bar to a screen reader.
    void setStatusText(const QString& text);
    QString statusText() const;

    // false enters the busy state (hourglass, "Querying web service...", the command controls disabled);
    // true leaves it (the status line is kept). The control that has the focus when the busy state begins
    // has it again when it ends, unless the user has given it to another. Entering twice and leaving once
    // leaves it.
    void SetControlsEnabled(bool enabled);
    bool isBusy() const;

    // The command frame of the buttons: busy state, `work`, its result text into the status line, busy
    // state left. A failure that `work` does not turn into a result text shows as "Error: " and what
    // failed.
    void runCommand(const std::function<QString()>& work);
    // The same frame without a result text (the campaign list's click): the status line keeps
    // "Querying web service..." unless `work` writes it or fails.
    void runInBusyState(const std::function<void()>& work);

private:
    QWidget& m_window;
    QStatusBar& m_statusBar;
    StatusLine* m_statusLine;
    QVector<QWidget*> m_commandControls;
    bool m_busy = false;
    QPointer<QWidget> m_focusBeforeBusy;
};
