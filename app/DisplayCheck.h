#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

// libxcb's connection (xcb/xcb.h), which only the check itself touches.
struct xcb_connection_t;

// Whether the window has a display to open on, decided before QApplication exists: where its platform
// plugin cannot connect, Qt aborts the program with a message that blames the installation.
//
//     const QStringList arguments = ...;  // argv as the program got it
//     std::optional<DisplayCheck> display(std::in_place, arguments,
//     QProcessEnvironment::systemEnvironment()); if (display->missing()) {
//         // *display->missing(): "neither DISPLAY nor WAYLAND_DISPLAY is set"
//     }
//     QApplication app(argc, argv);
//     display.reset();  // Qt has its own connection now
//
// The platform is the one Qt takes: that of the last "-platform NAME" (or "--platform NAME") argument,
// else QT_QPA_PLATFORM, else the desktop's own (X11 or Wayland). A list "a;b" needs one entry that can
// start. "xcb" needs DISPLAY or a "-display NAME" argument naming an X display that can be opened: it is
// tried (XAUTHORITY as this process has it), and one that no X server answers at, or whose server refuses
// the connection (its reason given), is named; the desktop's own platform is taken as X11 where only
// DISPLAY is set. A "wayland..." platform needs WAYLAND_DISPLAY, WAYLAND_SOCKET or the default socket
// "wayland-0" in XDG_RUNTIME_DIR, which are not tried. Every other platform (offscreen, vnc, eglfs, ...) is
// left to Qt.
//
// The X connection that showed the display can be opened stays open for as long as the check lives: an X
// server whose last client leaves resets, and refuses clients meanwhile (Xvfb as xvfb-run starts it does),
// so closing it before Qt has opened its own would make Qt's fail now and then.
class DisplayCheck {
public:
    // Checks at once.
    DisplayCheck(const QStringList& arguments, const QProcessEnvironment& environment);
    // Closes the X connection the check opened, if any.
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    // Nothing when the window may open, otherwise what is missing, as part of a sentence:
    // "no X server answers at ':55'".
    const std::optional<QString>& missing() const;

private:
    std::optional<QString> m_missing;
    xcb_connection_t* m_x11 = nullptr;
};
