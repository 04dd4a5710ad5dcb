#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <stdexcept>
#include <string>

class CampaignListModel;
class Form1;

// What a user sees of the window, for tests that look at it during and after a command.

// The window's control of that name and kind, found as a user-level test finds it: by its object name.
// Throws std::logic_error when the window has none.
template <class Control> Control* control(const QWidget& window, const char* name)
{
    Control* found = window.findChild<Control*>(QLatin1String(name));
    if (!found) {
        throw std::logic_error(std::string("the window has no control named ") + name);
    }
    return found;
}

// The rows behind the campaign list.
CampaignListModel& campaignList(const Form1& form);

// The pointer over the window is the hourglass.
bool showsWaitPointer();

// The enabled state and contents of every named control that the busy state must leave alone: all
// but the campaign list and the three command buttons.
QStringList untouchedControls(const Form1& form);

// The text boxes that have text selected, each as its name and the selected text.
QStringList selectedTexts(const Form1& form);

// The campaign list and the three command buttons are enabled.
bool commandControlsEnabled(const Form1& form);

// Every row's status sorts, letter case aside, at or after the one above it.
bool sortedByStatus(const CampaignListModel& rows);
