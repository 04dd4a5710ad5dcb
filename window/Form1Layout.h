#pragma once

#include <QWidget>

#include <stdexcept>
#include <string>

class TwipsScale;

// The window's controls as its layout gives them: each control's kind, name, frame, caption or initial
// text and place in twips, the label that names it, and the focus order. The window makes them once and
// takes the controls it works with by name.
//
//   layOutForm1(window, TwipsScale::forScreen(window.screen()));
//   QLineEdit* email = laidOut<QLineEdit>(window, "txtEmail");

// Makes every control of the layout in `window`, each named as the layout names it, and chains the focus
// order; the first control of it has the focus. Call once, on a window without children.
void layOutForm1(QWidget& window, const TwipsScale& twips);

// The control of the layout named `name`, as a `Widget`; throws std::logic_error when there is none of
// that name and kind.
template <class Widget> Widget* laidOut(const QWidget& window, const char* name)
{
    auto* control = window.findChild<Widget*>(QLatin1String(name));
    if (!control) {
        throw std::logic_error(std::string("the layout has no control named ") + name + " of its kind");
    }
    return control;
}
