#pragma once

#include <QLineEdit>

// A single-line text box that holds a text of any length and shows a text it cuts whole as its tooltip
// (a targeting text is usually far wider than its box); a text that fits brings up none. A masked box
// (the password, the token) never shows its text.
//
//     auto* geo = new TextBox(frame);
//     geo->setText(QStringLiteral("<countries>US</countries><countries>CA</countries>"));
//     geo->setEchoMode(QLineEdit::Password);  // masked: no tooltip
//
// Whether the text fits is judged when the tooltip is asked for, with the box's size and font then.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;

private:
    bool showsWholeText() const;
};
