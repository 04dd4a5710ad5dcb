#include "CommandFrame.h"

#include "ResultText.h"
#include "StatusLine.h"

#include <QGuiApplication>
#include <QStatusBar>
#include <QWidget>

namespace {
const QString busyStatus = QStringLiteral("Querying web service...");
}  // namespace

CommandFrame::CommandFrame(QWidget& window, QStatusBar& statusBar)
    : QObject(&window)
    , m_window(window)
    , m_statusBar(statusBar)
    , m_statusLine(new StatusLine(&statusBar))
{
    setObjectName(QStringLiteral("commandFrame"));
    m_statusLine->setObjectName(QStringLiteral("StatusBar1Text"));
    statusBar.addPermanentWidget(m_statusLine, 1);
}

CommandFrame::~CommandFrame()
{
    if (m_busy) {
        QGuiApplication::restoreOverrideCursor();
    }
}

void CommandFrame::addCommandControl(QWidget* control)
{
    m_commandControls.append(control);
}

void CommandFrame::setStatusText(const QString& text)
{
    m_statusLine->setText(text);
    // A screen reader names the bar by what it says.
    m_statusBar.setAccessibleName(text);
}

QString CommandFrame::statusText() const
{
    return m_statusLine->text();
}

void CommandFrame::SetControlsEnabled(bool enabled)
{
    const bool wasBusy = m_busy;
    // The pointer is set for the whole application, so that it is the hourglass over every control, text
    // boxes included. It is set and restored in pairs, so that it never stays behind.
    if (!enabled) {
        if (!wasBusy) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            // A disabled control passes its focus on to the next one in the focus order, a text box that
            // would select all its text for the next keystroke to overwrite. The window itself holds the
            // focus meanwhile, and gives it back when the command ends.
            m_focusBeforeBusy = m_window.focusWidget();
            if (m_commandControls.contains(m_window.focusWidget())) {
                m_window.setFocus(Qt::OtherFocusReason);
            }
        }
        setStatusText(busyStatus);
    } else if (wasBusy) {
        QGuiApplication::restoreOverrideCursor();
    }
    m_busy = !enabled;
    for (QWidget* control : std::as_const(m_commandControls)) {
        control->setEnabled(enabled);
    }
    // Unless the user has put the focus elsewhere meanwhile.
    QWidget* const focused = m_window.focusWidget();
    if (enabled && wasBusy && m_focusBeforeBusy && (!focused || focused == &m_window)) {
        m_focusBeforeBusy->setFocus(Qt::OtherFocusReason);
    }
}

bool CommandFrame::isBusy() const
{
    return m_busy;
}

void CommandFrame::runCommand(const std::function<QString()>& work)
{
    runInBusyState([this, &work] { setStatusText(work()); });
}

void CommandFrame::runInBusyState(const std::function<void()>& work)
{
    SetControlsEnabled(false);
    // Whatever the command does not turn into a result text itself still ends here, in the status line.
    try {
        work();
    } catch (const std::exception& failure) {
        setStatusText(errorText(QString::fromUtf8(failure.what())));
    } catch (...) {
        setStatusText(errorText(QStringLiteral("an unexpected failure")));
    }
    SetControlsEnabled(true);
}
