// adwords-demo [--sandbox | [--service-base-uri URI] [--service-namespace URI] [--ca-file FILE]] [--trace]
//              [--show-exchanges]
//              [Qt's options]
//
// Opens the window against the campaign service at URI, or with --sandbox against the bundled sandbox,
// which it starts and stops. Options are read before QApplication exists, so
// that --help, --help-all, --version and a bad option (message on standard error, exit code 2) need no
// display; Qt's own options (-platform, -style, ...) are accepted and left to QApplication. Without a
// display to open the window on, or when the sandbox of --sandbox does not start, it says so in one line
// and ends with exit code 1.
//
// Every message on standard error reads "adwords-demo: what is wrong", values in single quotes; a usage
// error adds "Try 'adwords-demo --help'.".

#include "BundledSandbox.h"
#include "CaCertificates.h"
#include "DisplayCheck.h"
#include "ExchangeTrace.h"
#include "Form1.h"
#include "MessageStyle.h"
#include "ProcessMemory.h"
#include "QtCommandLineOptions.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QNetworkProxyFactory>
#include <QUrl>

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <variant>

namespace {

constexpr int cannotOpen = 1;
constexpr int usageError = 2;

void print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

const QString program = QStringLiteral("adwords-demo");

// Written after the options by --help, and so into the man page, which help2man makes from it.
const QString helpEpilogue =
    QStringLiteral("\nExit status:\n"
                   "  0  the window was closed, or --help or --version answered\n"
                   "  1  no display to open the window on, or the sandbox of --sandbox did not start\n"
                   "  2  a bad option or value\n"
                   "\nEnvironment:\n"
                   "  https_proxy, HTTPS_PROXY  the proxy to reach the service through (http_proxy\n"
                   "                            when neither is set); loopback is always direct\n"
                   "  no_proxy                  hosts and domains reached without the proxy\n"
                   "  DISPLAY, WAYLAND_DISPLAY  the display the window opens on\n"
                   "  QT_QPA_PLATFORM           Qt's platform, as -platform gives it (offscreen:\n"
                   "                            a window without a display)\n"
                   "  SANDBOX_LATENCY_MS        with --sandbox: delay each of its replies by this many\n"
                   "                            ms (its --latency), to watch the window busy\n"
                   "  SANDBOX_CAMPAIGNS         with --sandbox: serve this many synthetic campaigns\n"
                   "                            instead of the samples (its --campaigns)\n");

void printMessage(const QString& problem)
{
    print(stderr, QStringLiteral("%1: %2\n").arg(program, problem));
}

// A text of Qt's ("Missing value after 'ca-file'.") or of the component's in this program's style.
QString inMessageStyle(const QString& text)
{
    return QString::fromStdString(::inMessageStyle(text.toStdString()));
}

QString quotedList(const QStringList& values)
{
    QStringList quoted;
    for (const QString& value : values) {
        quoted << QLatin1Char('\'') + value + QLatin1Char('\'');
    }
    return quoted.join(QLatin1String(", "));
}

QString parseProblem(const QCommandLineParser& parser)
{
    const QStringList unknown = parser.unknownOptionNames();
    if (unknown.size() == 1) {
        return QStringLiteral("unknown option %1").arg(quotedList(unknown));
    }
    if (unknown.size() > 1) {
        return QStringLiteral("unknown options %1").arg(quotedList(unknown));
    }
    return inMessageStyle(parser.errorText());
}

// What the command line asks of the program besides the window's settings.
struct ProgramOptions {
    ServiceSettings settings;
    bool trace = false;          // each exchange to standard error
    bool showExchanges = false;  // the exchanges window open from the start
    // The service is the bundled sandbox, which then gives the base URI and the CA.
    bool onBundledSandbox = false;
};

// Reads the command line into the window's settings; on --help, --help-all, --version or a bad option prints
// what is due and gives the exit code instead. Needs a QCoreApplication, whose first argument the usage line
// names.
std::variant<ProgramOptions, int> readOptions(const QStringList& arguments, QtOptionsShown qtOptionsShown)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Lists and edits the campaigns of an AdWords account.\n"
                       "The real service at %1 no longer answers: --sandbox runs the window against "
                       "campaign-sandbox, the stand-in that comes with this program.")
            .arg(QUrl(QString::fromLatin1(ServiceBaseUri::defaultUri)).host()));
    // Qt's options are single-dash words: "-style fusion", not "-s -t -y -l -e".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption baseUriOption(
        QStringLiteral("service-base-uri"),
        QStringLiteral("The service's base URI (https only), default %1.").arg(ServiceBaseUri::defaultUri),
        QStringLiteral("URI"));
    const QCommandLineOption namespaceOption(
        QStringLiteral("service-namespace"),
        QStringLiteral("The namespace of each request's operation, for a service reached at another address "
                       "than its namespace; default: the base URI."),
        QStringLiteral("URI"));
    const QCommandLineOption caFileOption(QStringLiteral("ca-file"),
                                          QStringLiteral("PEM certificates to trust besides the system's."),
                                          QStringLiteral("FILE"));
    const QCommandLineOption sandboxOption(
        QStringLiteral("sandbox"),
        QStringLiteral("Start campaign-sandbox (beside this program, else on PATH) on a free loopback "
                       "port with a fresh CA and an account equal to the window's texts at start, so that "
                       "Connect works at once; trust that CA, send in the service's own namespace, and "
                       "stop the sandbox when the window closes. Goes with none of --service-base-uri, "
                       "--service-namespace and --ca-file."));
    const QCommandLineOption traceOption(
        QStringLiteral("trace"),
        QStringLiteral("Write each exchange to standard error: a line naming it, the request and the reply "
                       "with their headers, and a line with the status, duration and bytes; password and "
                       "token masked."));
    const QCommandLineOption showExchangesOption(
        QStringLiteral("show-exchanges"),
        QStringLiteral("Open the SOAP Exchanges window beside the main window (F12 opens it too)."));
    parser.addOptions(
        {sandboxOption, baseUriOption, namespaceOption, caFileOption, traceOption, showExchangesOption});
    parser.addOptions(qtCommandLineOptions(qtOptionsShown));

    auto usage = [](const QString& problem) {
        printMessage(problem);
        print(stderr, QStringLiteral("Try '%1 --help'.\n").arg(program));
        return usageError;
    };
    if (!parser.parse(arguments)) {
        return usage(parseProblem(parser));
    }
    if (parser.isSet(QStringLiteral("help-all")) && qtOptionsShown == QtOptionsShown::Never) {
        return readOptions(arguments, QtOptionsShown::InHelpAll);
    }
    if (parser.isSet(helpOption) || parser.isSet(QStringLiteral("help-all"))) {
        print(stdout, parser.helpText() + helpEpilogue);
        return 0;
    }
    if (parser.isSet(versionOption)) {
        print(stdout, QStringLiteral("%1 %2\n").arg(program, QCoreApplication::applicationVersion()));
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) {
        return usage(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));
    }
    if (parser.isSet(sandboxOption)) {
        for (const QCommandLineOption& serviceOption : {baseUriOption, namespaceOption, caFileOption}) {
            if (parser.isSet(serviceOption)) {
                return usage(QStringLiteral("--sandbox picks the service itself: it does not go with --%1")
                                 .arg(serviceOption.names().first()));
            }
        }
    }
    try {
        ProgramOptions options;
        options.onBundledSandbox = parser.isSet(sandboxOption);
        ServiceSettings& settings = options.settings;
        if (parser.isSet(baseUriOption)) {
            settings.serviceBaseUri = ServiceBaseUri(parser.value(baseUriOption));
        }
        if (parser.isSet(namespaceOption)) {
            settings.serviceBaseUri = settings.serviceBaseUri.withNamespace(parser.value(namespaceOption));
        }
        if (parser.isSet(caFileOption)) {
            settings.caCertificates = loadCaFile(parser.value(caFileOption));
        }
        settings.untrustedCertificateHint = QStringLiteral("a private CA is trusted with --ca-file FILE");
        options.trace = parser.isSet(traceOption);
        options.showExchanges = parser.isSet(showExchangesOption);
        return options;
    } catch (const std::invalid_argument& bad) {
        return usage(inMessageStyle(QString::fromUtf8(bad.what())));
    }
}

QStringList argumentsOf(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    return arguments;
}

// The options as readOptions() gives them, read under a QCoreApplication of their own: it needs no
// display, and its one argument makes the usage line name the program rather than the path it was
// started by.
std::variant<ProgramOptions, int> readCommandLine(const QStringList& arguments)
{
    QByteArray name = program.toLocal8Bit();
    int nameCount = 1;
    char* nameOnly[] = {name.data(), nullptr};
    const QCoreApplication reading(nameCount, nameOnly);
    return readOptions(arguments, QtOptionsShown::Never);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication::setApplicationName(program);
    QCoreApplication::setApplicationVersion(QStringLiteral(ADWORDS_DEMO_VERSION));
    // The desktop entry's name: a Wayland compositor takes the window's icon and name from it.
    QGuiApplication::setDesktopFileName(program);
    const QStringList arguments = argumentsOf(argc, argv);
    const std::variant<ProgramOptions, int> read = readCommandLine(arguments);
    if (const int* exitCode = std::get_if<int>(&read)) {
        return *exitCode;
    }
    // Qt would abort without a display, blaming the installation.
    std::optional<DisplayCheck> display(std::in_place, arguments, QProcessEnvironment::systemEnvironment());
    if (const std::optional<QString>& missing = display->missing()) {
        printMessage(QStringLiteral("no display to open the window on: %1 (--help and --version work "
                                    "without one)")
                         .arg(*missing));
        return cannotOpen;
    }

    QApplication app(argc, argv);
    // Qt's own connection is open: the check's, which kept the X server from resetting until then, goes.
    display.reset();
    // The system's proxy settings (https_proxy, no_proxy, ...), whatever Qt was built to use by default;
    // Qt sends loopback addresses and localhost direct in any case.
    QNetworkProxyFactory::setUseSystemConfiguration(true);

    const ProgramOptions& options = std::get<ProgramOptions>(read);
    ServiceSettings settings = options.settings;
    std::optional<BundledSandbox> sandbox;
    if (options.onBundledSandbox) {
        try {
            sandbox.emplace(Form1::accountAtStart(), QProcessEnvironment::systemEnvironment());
        } catch (const BundledSandboxError& failure) {
            printMessage(QString::fromUtf8(failure.what()));
            return cannotOpen;
        }
        settings.serviceBaseUri = sandbox->serviceBaseUri();
        settings.caCertificates = sandbox->caCertificates();
    }

    Form1 form(settings);
    handBackFreedMemoryAfterEachListing(form);
    if (options.trace) {
        // The component masks the password and the token before a record leaves it.
        QObject::connect(&form, &Form1::exchangeStarted,
                         [](const SoapExchange& exchange) { print(stderr, traceOfStart(exchange)); });
        QObject::connect(&form, &Form1::exchangeFinished,
                         [](const SoapExchange& exchange) { print(stderr, traceOfEnd(exchange)); });
    }
    form.show();
    if (options.showExchanges) {
        form.showExchanges();
    }
    return QApplication::exec();
}
