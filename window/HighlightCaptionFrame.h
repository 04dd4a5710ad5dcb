#pragma once

#include <QGroupBox>

// A frame whose caption is drawn in the highlight colour while its contents keep the window's colours.
// The colour is given to the caption's style option only: setting it on the frame's palette would pass
// on to every control inside.
class HighlightCaptionFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit HighlightCaptionFrame(const QString& title, QWidget* parent = nullptr);

protected:
    void initStyleOption(QStyleOptionGroupBox* option) const override;
};
