/*
 * Scales twips to whole pixels, each axis by its own resolution.
 */
#include "TwipsScale.h"

#include <QScreen>
#include <QtMath>

namespace {
constexpr qreal twipsPerInch = 1440.0;
constexpr qreal standardDotsPerInch = 96.0;
}  // namespace

TwipsScale::TwipsScale(qreal dotsPerInchX, qreal dotsPerInchY)
    : m_dotsPerInchX(dotsPerInchX)
    , m_dotsPerInchY(dotsPerInchY)
{
}

TwipsScale TwipsScale::forScreen(const QScreen* screen)
{
    if (!screen) {
        return TwipsScale(standardDotsPerInch, standardDotsPerInch);
    }
    return TwipsScale(screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY());
}

int TwipsScale::x(int twips) const
{
    // Rounded to the nearest pixel: 100 twips at 96 give 6.67, so 7.
    return qRound(twips * m_dotsPerInchX / twipsPerInch);
}

int TwipsScale::y(int twips) const
{
    return qRound(twips * m_dotsPerInchY / twipsPerInch);
}

QRect TwipsScale::rect(int left, int top, int width, int height) const
{
    // The right edge can differ by a pixel from x(left + width): at 96, 7 and 7 give 0 + 0, but
    // x(14) is 1.
    return QRect(x(left), y(top), x(width), y(height));
}
