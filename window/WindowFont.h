#pragma once

#include <QFont>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

// The window's one font, chosen once when the window is built. Its boxes are laid out for a narrow
// sans-serif face at 7.5 points; where none of those faces is installed, the face that stands in for
// them is condensed, and made smaller only if that is not enough, until every caption fits its box, so
// that no caption is ever cut and the layout stays as it is.
//
//     window.setFont(windowFont(window));  // once every control is in place

// A caption and the room that its box leaves for it.
struct CaptionRoom {
    QString text;
    QSize room;          // height QWIDGETSIZE_MAX: the box grows with the font
    bool wraps = false;  // wraps within the width, and its lines must fit the height
};

// The captions of `window`'s labels (the status bar's text aside), buttons, frames and the visible
// columns of its list headers, each with the room its box gives it in `window`'s style: a label's
// contents, inside its contents margins.
QList<CaptionRoom> captionRooms(const QWidget& window);

// The first installed of `families` at `pointSize` if every caption fits in it; otherwise the face that
// stands in for them, at the widest stretch down to 62 % at which all fit, and below that condensed to
// 62 % and as large as fits. Should nothing fit even at 1 point, the smallest is given.
QFont fittingFont(const QList<CaptionRoom>& captions, const QStringList& families, qreal pointSize);

// fittingFont() for `window`'s captions and the preferred faces: Nimbus Sans Narrow, Liberation Sans
// Narrow, Arial Narrow, Helvetica Narrow (their metrics are the same) at 7.5 points.
QFont windowFont(const QWidget& window);
