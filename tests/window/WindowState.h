#pragma once

#include <QStringList>

class Form1;

// What a user sees of the busy state, for tests that look at the window during and after a command.

// The pointer over the window is the hourglass.
bool showsWaitPointer();

// The enabled state and contents of every named control that the busy state must leave alone: all
// but the campaign list and the three command buttons.
QStringList untouchedControls(const Form1& form);

// The campaign list and the three command buttons are enabled.
bool commandControlsEnabled(const Form1& form);
