#pragma once

#include <QLabel>

// The status bar's one text, shown as plain text so that a fault text from the service reads as it
// came. A text that the line cannot show whole (too wide, or of more than one line) shows whole as the
// line's tooltip, as plain text too (WholeTextToolTip.h); whether it fits is judged when the tooltip is
// asked for, with the size and font the line has then.
//
//     auto* line = new StatusLine(statusBar);
//     statusBar->addPermanentWidget(line, 1);
//     line->setText(QStringLiteral("Ok."));
class StatusLine : public QLabel {
    Q_OBJECT
public:
    explicit StatusLine(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;

private:
    bool showsWholeText() const;
};
