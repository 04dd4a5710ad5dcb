#include "DisplayCheck.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <xcb/xcb.h>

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

// The X display Qt's xcb platform opens: "-display NAME", else DISPLAY.
QString x11DisplayName(const QStringList& arguments, const QProcessEnvironment& environment)
{
    const QString named = lastValueOf(arguments, QStringLiteral("display"));
    return named.isEmpty() ? environment.value(QStringLiteral("DISPLAY")) : named;
}

// What xcb writes on standard error while `connect` runs, caught: where an X server refuses a client,
// xcb writes the server's reason there and gives the same error as when none answers.
template <typename Connect> QString errorOutputOf(Connect connect)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        connect();
        return QString();
    }
    std::fflush(stderr);
    const int savedError = ::dup(STDERR_FILENO);
    ::dup2(ends[1], STDERR_FILENO);
    connect();
    ::dup2(savedError, STDERR_FILENO);
    ::close(savedError);
    ::close(ends[1]);
    QByteArray written;
    char chunk[512];
    for (ssize_t got; (got = ::read(ends[0], chunk, sizeof chunk)) > 0;) {
        written.append(chunk, qsizetype(got));
    }
    ::close(ends[0]);
    return QString::fromLocal8Bit(written).simplified();
}

// Why the X display `name` cannot be opened, as part of a sentence; nothing when it can, and then the
// connection that showed it, in `opened`, to be closed once Qt has opened its own.
std::optional<QString> x11DisplayProblem(const QString& name, xcb_connection_t*& opened)
{
    int error = 0;
    xcb_connection_t* connection = nullptr;
    const QString refusal = errorOutputOf([&] {
        connection = xcb_connect(name.toLocal8Bit().constData(), nullptr);
        error = xcb_connection_has_error(connection);
    });
    if (error != 0) {
        xcb_disconnect(connection);
    }
    switch (error) {
    case 0:
        opened = connection;
        return std::nullopt;
    case XCB_CONN_CLOSED_PARSE_ERR:
        return QStringLiteral("'%1' is not the name of an X display").arg(name);
    case XCB_CONN_CLOSED_INVALID_SCREEN:
        return QStringLiteral("the X display '%1' has no such screen").arg(name);
    default:
        if (!refusal.isEmpty()) {
            return QStringLiteral("the X server of '%1' refused the connection: %2")
                .arg(name, refusal.endsWith(QLatin1Char('.')) ? refusal.chopped(1) : refusal);
        }
        return QStringLiteral("no X server answers at '%1'").arg(name);
    }
}

// Without WAYLAND_DISPLAY a Wayland client connects to "wayland-0" in XDG_RUNTIME_DIR.
bool hasWaylandDisplay(const QProcessEnvironment& environment)
{
    const QString runtimeDirectory = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
    return isSet(environment, "WAYLAND_DISPLAY") || isSet(environment, "WAYLAND_SOCKET")
           || (!runtimeDirectory.isEmpty()
               && QFileInfo::exists(QDir(runtimeDirectory).filePath(QStringLiteral("wayland-0"))));
}

// What DisplayCheck::missing() gives; an X connection it opened to find out is left in `opened`.
std::optional<QString> missingDisplay(const QStringList& arguments, const QProcessEnvironment& environment,
                                      xcb_connection_t*& opened)
{
    const QString x11Display = x11DisplayName(arguments, environment);
    const bool x11 = !x11Display.isEmpty();
    const bool wayland = hasWaylandDisplay(environment);
    QString platforms = lastValueOf(arguments, QStringLiteral("platform"));
    if (platforms.isEmpty()) {
        platforms = environment.value(QStringLiteral("QT_QPA_PLATFORM"));
    }
    if (platforms.isEmpty()) {
        if (wayland) {
            return std::nullopt;
        }
        if (x11) {
            return x11DisplayProblem(x11Display, opened);
        }
        return QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set");
    }

    // As Qt reads the list: entries by ";", each a name with options after ":", in any letter case.
    // Qt tries the entries in turn; an X display that cannot be opened is told rather than what is unset.
    QStringList needed;
    std::optional<QString> x11Problem;
    for (const QString& entry : platforms.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = entry.section(QLatin1Char(':'), 0, 0).toLower();
        if (name == QLatin1String("xcb")) {
            if (!x11) {
                needed << QStringLiteral("DISPLAY");
            } else if (!x11Problem) {
                x11Problem = x11DisplayProblem(x11Display, opened);
                if (!x11Problem) {
                    return std::nullopt;
                }
            }
        } else if (name.startsWith(QLatin1String("wayland"))) {
            if (wayland) {
                return std::nullopt;
            }
            needed << QStringLiteral("WAYLAND_DISPLAY");
        } else {
            return std::nullopt;
        }
    }
    if (x11Problem) {
        return x11Problem;
    }
    needed.removeDuplicates();
    if (needed.isEmpty()) {
        return std::nullopt;
    }
    if (needed.size() == 1) {
        return QStringLiteral("the platform '%1' needs %2, which is not set").arg(platforms, needed.first());
    }
    return QStringLiteral("the platform '%1' needs %2, and neither is set")
        .arg(platforms, needed.join(QLatin1String(" or ")));
}

}  // namespace

DisplayCheck::DisplayCheck(const QStringList& arguments, const QProcessEnvironment& environment)
    : m_missing(missingDisplay(arguments, environment, m_x11))
{
}

DisplayCheck::~DisplayCheck()
{
    if (m_x11) {
        xcb_disconnect(m_x11);
    }
}

const std::optional<QString>& DisplayCheck::missing() const
{
    return m_missing;
}
