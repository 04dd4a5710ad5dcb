#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

// Whether the window has a display to open on, decided before QApplication exists: where its platform
// plugin cannot connect, Qt aborts the program with a message that blames the installation.
//
//     const QStringList arguments = ...;  // argv as the program got it
//     if (const auto missing = missingDisplay(arguments, QProcessEnvironment::systemEnvironment())) {
//         // *missing: "neither DISPLAY nor WAYLAND_DISPLAY is set"
//     }
//
// The platform is the one Qt takes: that of the last "-platform NAME" (or "--platform NAME") argument,
// else QT_QPA_PLATFORM, else the desktop's own (X11 or Wayland). A list "a;b" needs one entry that can
// start. "xcb" needs DISPLAY or a "-display NAME" argument naming an X display that can be opened: it is
// tried (XAUTHORITY as this process has it), and one that no X server answers at, or whose server refuses
// the connection (its reason given), is named; the desktop's own platform is taken as X11 where only
// DISPLAY is set. A "wayland..." platform needs WAYLAND_DISPLAY, WAYLAND_SOCKET or the default socket
// "wayland-0" in XDG_RUNTIME_DIR, which are not tried. Every other platform (offscreen, vnc, eglfs, ...) is
// left to Qt. Gives nothing when the window may open, otherwise what is missing, as part of a sentence:
// "no X server answers at ':55'".
std::optional<QString> missingDisplay(const QStringList& arguments, const QProcessEnvironment& environment);
