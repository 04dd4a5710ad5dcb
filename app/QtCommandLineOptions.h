#pragma once

#include <QCommandLineOption>
#include <QList>

// The options that QApplication takes from the command line itself (-platform, -style, -reverse, ...),
// for a parser that runs before any QApplication exists: declared to it, they are accepted and left in
// argv for QApplication. Qt lists them only through a running QGuiApplication, which needs a display.
//
//     QCommandLineParser parser;
//     parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);  // "-platform"
//     parser.addOptions(qtCommandLineOptions(QtOptionsShown::InHelpAll));
//
// The X11 aliases (-display, -geometry, ...) are listed as Qt lists them, only in an
// X11 session, but always accepted, since a run may be started outside of one.
enum class QtOptionsShown { Never, InHelpAll };
QList<QCommandLineOption> qtCommandLineOptions(QtOptionsShown shown);
