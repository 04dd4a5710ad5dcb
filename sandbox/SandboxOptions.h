#pragma once

#include "AccountCheck.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

// The command line of campaign-sandbox:
//   --email, --password, --token       the account (required; there is no built-in one)
//   --client-email TEXT                when given, requests must carry this client e-mail; without
//                                      it, clientEmail may be empty or left out
//   --address ADDR (127.0.0.1)         where to listen; --port N (0: any free port)
//   --cert FILE --key FILE             serve this certificate (PEM, chain after it) and key;
//                                      without them a fresh loopback identity is made, and
//   --write-ca FILE                    writes its CA certificate, for the client's --ca-file
//   --campaigns N                      N synthetic campaigns instead of the samples
//   --latency MS                       every reply waits this long
//   --log                              one line per request on stderr (see RequestLog.h)
struct SandboxOptions {
    Account account;
    QString address = QStringLiteral("127.0.0.1");
    int port = 0;
    QString certFile;
    QString keyFile;
    QString writeCaFile;
    std::optional<int> campaignCount;
    int latencyMs = 0;
    bool logRequests = false;
    bool helpRequested = false;
    bool versionRequested = false;
};

// A command line that cannot be run; its what() tells the user why.
class UsageError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// `arguments` starts with the program name. Throws UsageError, its what() in the style of the
// program's messages (a lower-case start, no full stop, values in single quotes): a bad value before a
// missing option.
SandboxOptions parseSandboxOptions(const QStringList& arguments);

// The option list, the fault codes and the exit codes, for --help.
QString sandboxHelpText();
