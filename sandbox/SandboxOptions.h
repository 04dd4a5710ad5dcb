#pragma once

#include "AccountCheck.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

// The command line of campaign-sandbox, as its --help gives it.
struct SandboxOptions {
    Account account;
    QString address = QStringLiteral("127.0.0.1");
    int port = 0;
    QString certFile;
    QString keyFile;
    QString writeCaFile;               // without a certificate: where to write the fresh identity's CA
    std::optional<int> campaignCount;  // synthetic campaigns instead of the samples
    int latencyMs = 0;                 // every reply waits this long
    bool logRequests = false;          // one line per request on stderr (see RequestLog.h)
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
