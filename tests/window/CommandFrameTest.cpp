// The command frame on a window of its own: the busy state disables the controls that joined it, in the
// order they joined, and no other. Through the program's window: Form1Test.cpp.

#include "CommandFrame.h"

#include <QEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

namespace {

// Records the name of each watched control whose enabled state changes, as it changes.
class EnabledChanges : public QObject {
public:
    QStringList names;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::EnabledChange) {
            names << watched->objectName();
        }
        return false;
    }
};

}  // namespace

class CommandFrameTest : public QObject {
    Q_OBJECT

private slots:
    void disablesTheJoinedControlsAloneInTheOrderTheyJoined()
    {
        QWidget window;
        auto* bar = new QStatusBar(&window);
        EnabledChanges changes;
        QList<QPushButton*> buttons;
        for (const char* name : {"first", "neverJoined", "second", "third"}) {
            buttons << new QPushButton(&window);
            buttons.last()->setObjectName(QLatin1String(name));
            buttons.last()->installEventFilter(&changes);
        }
        CommandFrame commands(window, *bar);
        commands.addCommandControl(buttons[3]);
        commands.addCommandControl(buttons[0]);
        commands.addCommandControl(buttons[2]);

        bool ran = false;
        commands.runCommand([&] {
            ran = true;
            [&] {
                QVERIFY(commands.isBusy());
                QCOMPARE(changes.names, (QStringList{"third", "first", "second"}));
                QVERIFY(buttons[1]->isEnabled());
            }();
            return QStringLiteral("Ok.");
        });

        QVERIFY(ran);
        QCOMPARE(changes.names, (QStringList{"third", "first", "second", "third", "first", "second"}));
        for (QPushButton* button : buttons) {
            QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));
        }
        QCOMPARE(commands.statusText(), QStringLiteral("Ok."));
    }
};

QTEST_MAIN(CommandFrameTest)
#include "CommandFrameTest.moc"
