#include "SandboxOptions.h"

#include "CampaignDay.h"
#include "MessageStyle.h"
#include "SampleCampaigns.h"
#include "ServiceDescription.h"
#include "ServiceFault.h"

#include <QCommandLineParser>

#include <cstdlib>
#include <iostream>

namespace {

const QCommandLineOption emailOption("email", "The account's e-mail (required).", "TEXT");
const QCommandLineOption passwordOption("password", "The account's password (required).", "TEXT");
const QCommandLineOption tokenOption("token", "The account's developer token (required).", "TEXT");
const QCommandLineOption clientEmailOption(
    "client-email",
    "A manager account's client: requests must carry this client e-mail. Without it, a request's "
    "clientEmail may be empty or left out.",
    "TEXT");
// The last argument is the default, which value() returns when the option is absent. The address,
// port and latency can therefore be read without asking whether they were given.
const QCommandLineOption addressOption("address", "The address to listen on (default 127.0.0.1).", "ADDR",
                                       "127.0.0.1");
const QCommandLineOption portOption("port", "The port to listen on; 0 picks a free one (default 0).", "N",
                                    "0");
const QCommandLineOption certOption("cert", "Serve this PEM certificate (chain after it); needs --key.",
                                    "FILE");
const QCommandLineOption keyOption("key", "The PEM private key of --cert.", "FILE");
const QCommandLineOption
    writeCaOption("write-ca", "Without --cert: write the CA certificate of the fresh identity here.", "FILE");
// It has no default, so that its absence can be told from any number and selects the samples.
const QCommandLineOption campaignsOption("campaigns",
                                         "Start with N synthetic campaigns instead of the samples.", "N");
const QCommandLineOption latencyOption("latency", "Delay every reply by MS milliseconds (default 0).", "MS",
                                       "0");
const QCommandLineOption logOption("log",
                                   "Write a line per request on stderr: time, client, operation, status, "
                                   "milliseconds.");

// Both bounds are allowed values. An option that may be absent needs a default, or a test with
// isSet() before the call, because empty text is not a number and is refused.
int number(const QCommandLineParser& parser, const QCommandLineOption& option, int lowest, int highest)
{
    bool ok = false;
    // toInt() clears ok for text that is not wholly a number or does not fit an int, so "12x" is
    // refused, not read as 12.
    const int value = parser.value(option).toInt(&ok);
    if (!ok || value < lowest || value > highest) {
        // The user's text is filled in last: a "%1" inside it would otherwise be taken for a place
        // to fill by a later arg().
        throw UsageError(QStringLiteral("--%1 takes a whole number from %2 to %3, not '%4'")
                             .arg(option.names().first())
                             .arg(lowest)
                             .arg(highest)
                             .arg(parser.value(option))
                             .toStdString());
    }
    return value;
}

// The option's value, which must be given; its text is never shown, since it may be a secret.
std::string required(const QCommandLineParser& parser, const QCommandLineOption& option)
{
    if (!parser.isSet(option)) {
        // The message names the option only, by the first of its names.
        throw UsageError(QStringLiteral("--%1 is required: there is no built-in account")
                             .arg(option.names().first())
                             .toStdString());
    }
    return parser.value(option).toStdString();
}

// Qt's help, then the fault codes and the exit codes.
QString helpText(const QCommandLineParser& parser)
{
    QString codes;
    // Goes through the service's own table of faults, so a code added there appears in the help
    // without a change here.
    for (const FaultCode& code : Faults::all) {
        // The 2 is a minimum width: one-digit codes get a blank in front, which keeps the meanings
        // in line.
        codes += QStringLiteral("  %1  %2\n").arg(code.number, 2).arg(QLatin1String(code.meaning));
    }
    return parser.helpText()
           + QStringLiteral(
               "\nA refused request gets a SOAP Fault (HTTP 500, faultcode soapenv:Server.userException)\n"
               "whose detail is an ApiException: code, message and trigger, what was refused.\n"
               "The codes are the sandbox's own, not the real service's numbers:\n")
           + codes
           + QStringLiteral("\nExit status:\n"
                            "  0  stopped by SIGINT or SIGTERM, or --help or --version answered\n"
                            "  1  cannot serve: the port is in use, the address is not this machine's,\n"
                            "     or a certificate, key or file cannot be read or written\n"
                            "  2  a bad option or value\n");
}

}  // namespace

SandboxOptions parseSandboxOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "A stand-in for the AdWords API v4 campaign service, SOAP 1.1 over HTTPS. When it accepts "
        "connections it prints the service base URI on one line. SIGINT or SIGTERM stop it at once.\n"
        "Its namespace (the target namespace of its description's types, and that of its replies) is "
        "always "
        + QString::fromLatin1(serviceNamespace)
        + ", whatever the port; requests are matched by local name, whatever their namespace.\n"
          "Days are the account's, at UTC"
        + QString::fromLatin1(accountZoneOffset.data(), qsizetype(accountZoneOffset.size()))
        + " (Pacific standard time all year): replies write them with that offset, and a request's day "
          "may carry an offset or none.\n"
          "Replies give each return element a prefix of its own (ns1, ns2, ...), as the service did; a "
          "client that looks prefixes up slowly pays for it in big listings: gSOAP 2.8.124 takes 9.4 s a "
          "call for 10,000 campaigns and 60 s for 20,000, against 0.06 s and 0.12 s under one prefix.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOptions({emailOption, passwordOption, tokenOption, clientEmailOption, addressOption, portOption,
                       certOption, keyOption, writeCaOption, campaignsOption, latencyOption, logOption});
    if (!parser.parse(arguments)) {
        throw UsageError(inMessageStyle(parser.errorText().toStdString()));
    }
    // --help-all adds Qt's generic options, of which a program without a window has none worth naming.
    if (parser.isSet("help") || parser.isSet("help-all")) {
        std::cout << helpText(parser).toStdString();
        std::exit(0);
    }
    if (parser.isSet("version")) {
        parser.showVersion();
    }
    SandboxOptions options;
    // Every value first, then what is missing: a bad value is the first thing to mend.
    if (!parser.positionalArguments().isEmpty()) {
        throw UsageError("unexpected argument '" + parser.positionalArguments().first().toStdString() + "'");
    }
    options.config.address = parser.value(addressOption).toStdString();
    options.config.port = number(parser, portOption, 0, 65535);
    const int campaigns = parser.isSet(campaignsOption) ? number(parser, campaignsOption, 0, 1'000'000) : -1;
    options.config.latencyMs = number(parser, latencyOption, 0, 60'000);
    options.logRequests = parser.isSet(logOption);
    options.certFile = parser.value(certOption);
    options.keyFile = parser.value(keyOption);
    options.writeCaFile = parser.value(writeCaOption);
    if (options.certFile.isEmpty() != options.keyFile.isEmpty()) {
        throw UsageError("--cert and --key go together");
    }
    if (!options.certFile.isEmpty() && !options.writeCaFile.isEmpty()) {
        throw UsageError("--write-ca writes the CA of a fresh identity; with --cert there is none");
    }
    Account& account = options.config.account;
    account.email = required(parser, emailOption);
    account.password = required(parser, passwordOption);
    account.token = required(parser, tokenOption);
    if (parser.isSet(clientEmailOption)) {
        account.clientEmail = parser.value(clientEmailOption).toStdString();
    }
    options.config.campaigns = campaigns >= 0 ? syntheticCampaigns(campaigns) : sampleCampaigns();
    return options;
}
