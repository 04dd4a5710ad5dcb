#pragma once

#include <QRect>

class QScreen;

// Converts layout figures in twips (1/1440 inch) to logical pixels at a given resolution: 15 twips per
// pixel at 96 dots per inch. Each figure is rounded on its own, so a control's size does not depend on
// where it stands.
class TwipsScale {
public:
    TwipsScale(qreal dotsPerInchX, qreal dotsPerInchY);
    // The screen's logical resolution, so that the layout grows with the user's text scaling.
    static TwipsScale forScreen(const QScreen* screen);

    int x(int twips) const;
    int y(int twips) const;
    QRect rect(int left, int top, int width, int height) const;

private:
    qreal m_dotsPerInchX;
    qreal m_dotsPerInchY;
};
