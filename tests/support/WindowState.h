#pragma once

#include <QStringList>

class CampaignListModel;
class Form1;

// What a user sees of the window, for tests that look at it during and after a command.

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
