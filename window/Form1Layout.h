#pragma once

#include "CampaignRow.h"

#include <QWidget>

#include <array>
#include <stdexcept>
#include <string>

class TwipsScale;

// The window's controls as its layout gives them: each control's kind, name, frame, caption or initial
// text and place in twips, the label that names it, the campaign field that a details box shows, and the
// focus order. The window makes them once and takes the controls it works with by name.
//
//   layOutForm1(window, TwipsScale::forScreen(window.screen()));
//   QLineEdit* email = laidOut<QLineEdit>(window, "txtEmail");

// Makes every control of the layout in `window`, each named as the layout names it, and chains the focus
// order; the first control of it has the focus. Call once, before the window has controls of its own.
void layOutForm1(QWidget& window, const TwipsScale& twips);

// The details box of each campaign field, by the field: a QLineEdit for DetailsBox::Text, the QComboBox for
// DetailsBox::StatusChoice, nullptr for DetailsBox::None (CampaignFields.h).
using DetailBoxes = std::array<QWidget*, CampaignRow::FieldCount>;

// The details boxes as the layout places them in `window`.
DetailBoxes detailBoxes(const QWidget& window);

// The caption or initial text that the layout gives the control named `name` (empty: none); throws
// std::logic_error when the layout has no control of that name.
QString initialText(const char* name);

// The control of the layout named `name`, as a `Widget` (also the campaign list's model, "campaignRows");
// throws std::logic_error when there is none of that name and kind.
template <class Widget> Widget* laidOut(const QWidget& window, const char* name)
{
    auto* control = window.findChild<Widget*>(QLatin1String(name));
    if (!control) {
        throw std::logic_error(std::string("the layout has no control named ") + name + " of its kind");
    }
    return control;
}
