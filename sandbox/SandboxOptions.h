#pragma once

#include "SandboxServer.h"

#include <QString>
#include <QStringList>

#include <stdexcept>

// The command line of campaign-sandbox, as its --help gives it.
struct SandboxOptions {
    SandboxConfig config;  // all of it but the TLS identity and the request log
    QString certFile;
    QString keyFile;
    QString writeCaFile;       // without a certificate: where to write the fresh identity's CA
    bool logRequests = false;  // one line per request on stderr (see RequestLog.h)
};

// A command line that cannot be run; its what() tells the user why.
class UsageError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// `arguments` starts with the program name. --help (the options, the fault codes and the exit codes)
// and --version are answered on standard output, and the process ends with exit code 0, as Qt's parser
// does it. Throws UsageError, its what() in the style of the program's messages (a lower-case start, no
// full stop, values in single quotes): a bad value before a missing option.
SandboxOptions parseSandboxOptions(const QStringList& arguments);
