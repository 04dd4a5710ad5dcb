/*
 * Turns a fixed table of Qt's own command-line options into QCommandLineOption objects for a
 * parser. A call walks the table once and returns its entries in table order; the session type and
 * the caller's choice decide only whether an entry is hidden from the help. A hidden option is
 * still parsed, so the same command lines are accepted in either mode.
 */
#include "QtCommandLineOptions.h"

#include <QByteArray>

namespace {

struct QtOption {
    const char* name;
    const char* description;
    const char* valueName;  // nullptr: a flag
    bool x11Alias;
};

// The value name decides how the next argument is read: "style" takes "fusion" from "-style
// fusion", while after the flag "reverse" that word would be a positional argument.
constexpr QtOption qtOptions[] = {
    {"platform", "The platform plugin to show the window with (xcb, wayland, offscreen, ...).",
     "platformName[:options]", false},
    {"platformpluginpath", "Where to look for platform plugins.", "path", false},
    {"platformtheme", "The platform theme to use.", "theme", false},
    {"plugin", "A further plugin to load; may be given more than once.", "plugin", false},
    {"qwindowgeometry", "The window's size and place, as WIDTHxHEIGHT+X+Y.", "geometry", false},
    {"qwindowicon", "The window's icon.", "icon", false},
    {"qwindowtitle", "The window's title.", "title", false},
    {"reverse", "Lays the window out from right to left.", nullptr, false},
    {"session", "Restores an earlier session.", "session", false},
    {"style", "The widget style (Fusion, Windows, ...).", "style", false},
    {"stylesheet", "A style sheet file to apply.", "stylesheet", false},
    {"widgetcount", "Prints at the end how many widgets were made and how many are left.", nullptr, false},
    {"display", "The X display to use instead of $DISPLAY.", "display", true},
    {"name", "The instance name of the window's class hint.", "name", true},
    {"nograb", "Never grab the mouse (for debuggers).", nullptr, true},
    {"dograb", "Grab the mouse even under a debugger.", nullptr, true},
    {"visual", "The X visual to use, by its id.", "id", true},
    {"geometry", "The same as --qwindowgeometry.", "geometry", true},
    {"icon", "The same as --qwindowicon.", "icon", true},
    {"title", "The same as --qwindowtitle.", "title", true},
};

}  // namespace

QList<QCommandLineOption> qtCommandLineOptions(QtOptionsShown shown)
{
    const bool x11Session = qgetenv("XDG_SESSION_TYPE") == "x11";
    QList<QCommandLineOption> options;
    for (const QtOption& qt : qtOptions) {
        // An empty value name is what makes a QCommandLineOption a flag.
        QCommandLineOption option(QString::fromLatin1(qt.name), QString::fromLatin1(qt.description),
                                  qt.valueName ? QString::fromLatin1(qt.valueName) : QString());
        // With InHelpAll in a Wayland session, "platform" is listed and "display" hidden; with
        // Never, both are hidden.
        if (shown == QtOptionsShown::Never || (qt.x11Alias && !x11Session)) {
            option.setFlags(QCommandLineOption::HiddenFromHelp);
        }
        options.append(option);
    }
    return options;
}
