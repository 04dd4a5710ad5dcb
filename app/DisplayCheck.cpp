/*
 * Works out from the arguments and the environment whether Qt has a display to use, without
 * connecting to one. X11 and Wayland are settled first; then the platform list, from the arguments
 * or else QT_QPA_PLATFORM, is walked until an entry can start. An entry that cannot adds the
 * variable it lacks, and the collected names go into the returned text.
 */
#include "DisplayCheck.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The value after the last of Qt's "-NAME VALUE" arguments, which Qt also takes as "--NAME VALUE".
QString lastValueOf(const QStringList& arguments, const QString& name)
{
    // The scan starts behind the program's name and stops before the last argument, so a name
    // without a value is ignored. Stepping over each value keeps it from being read as a name:
    // "-platform xcb --platform offscreen" gives "offscreen".
    QString value;
    for (int i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == QLatin1Char('-') + name || arguments[i] == QLatin1String("--") + name) {
            value = arguments[++i];
        }
    }
    return value;
}

bool isSet(const QProcessEnvironment& environment, const char* name)
{
    // A variable set to nothing counts as unset.
    return !environment.value(QLatin1String(name)).isEmpty();
}

bool hasX11Display(const QStringList& arguments, const QProcessEnvironment& environment)
{
    return isSet(environment, "DISPLAY") || !lastValueOf(arguments, QStringLiteral("display")).isEmpty();
}

// Without WAYLAND_DISPLAY a Wayland client connects to "wayland-0" in XDG_RUNTIME_DIR.
bool hasWaylandDisplay(const QProcessEnvironment& environment)
{
    const QString runtimeDirectory = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
    return isSet(environment, "WAYLAND_DISPLAY") || isSet(environment, "WAYLAND_SOCKET")
           || (!runtimeDirectory.isEmpty()
               && QFileInfo::exists(QDir(runtimeDirectory).filePath(QStringLiteral("wayland-0"))));
}

}  // namespace

std::optional<QString> missingDisplay(const QStringList& arguments, const QProcessEnvironment& environment)
{
    const bool x11 = hasX11Display(arguments, environment);
    const bool wayland = hasWaylandDisplay(environment);
    QString platforms = lastValueOf(arguments, QStringLiteral("platform"));
    if (platforms.isEmpty()) {
        platforms = environment.value(QStringLiteral("QT_QPA_PLATFORM"));
    }
    if (platforms.isEmpty()) {
        if (x11 || wayland) {
            return std::nullopt;
        }
        return QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set");
    }

    // As Qt reads the list: entries by ";", each a name with options after ":", in any letter case.
    QStringList needed;
    for (const QString& entry : platforms.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = entry.section(QLatin1Char(':'), 0, 0).toLower();
        if (name == QLatin1String("xcb")) {
            if (x11) {
                return std::nullopt;
            }
            needed << QStringLiteral("DISPLAY");
        } else if (name.startsWith(QLatin1String("wayland"))) {
            if (wayland) {
                return std::nullopt;
            }
            needed << QStringLiteral("WAYLAND_DISPLAY");
        } else {
            // Such an entry ends the search even after ones that failed: without DISPLAY,
            // "xcb;offscreen" still gives nothing.
            return std::nullopt;
        }
    }
    // "wayland;wayland-egl" adds WAYLAND_DISPLAY twice; with one copy left, the singular sentence
    // below is chosen.
    needed.removeDuplicates();
    // A list of separators alone, such as ";", has no entries and so nothing to report.
    if (needed.isEmpty()) {
        return std::nullopt;
    }
    if (needed.size() == 1) {
        return QStringLiteral("the platform '%1' needs %2, which is not set").arg(platforms, needed.first());
    }
    return QStringLiteral("the platform '%1' needs %2, and neither is set")
        .arg(platforms, needed.join(QLatin1String(" or ")));
}
