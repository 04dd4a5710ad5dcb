// adwords-demo [--service-base-uri URI] [--service-namespace URI] [--ca-file FILE] [--trace] [Qt's options]
//
// Opens the window against the campaign service at URI. Options are read before QApplication exists, so
// that --help, --help-all, --version and a bad option (message on standard error, exit code 2) need no
// display; Qt's own options (-platform, -style, ...) are accepted and left to QApplication.

#include "CaCertificates.h"
#include "CampaignCommands.h"
#include "Form1.h"
#include "ProcessMemory.h"
#include "QtCommandLineOptions.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QNetworkProxyFactory>

#include <cstdio>
#include <stdexcept>
#include <variant>

namespace {

constexpr int usageError = 2;

struct Options {
    ServiceBaseUri serviceBaseUri;
    QList<QSslCertificate> caCertificates;
    bool trace = false;
};

void print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

const QString program = QStringLiteral("adwords-demo");

// Reads the command line; on --help, --help-all, --version or a bad option prints what is due and gives
// the exit code instead. Needs a QCoreApplication, whose first argument the usage line names.
std::variant<Options, int> readOptions(const QStringList& arguments, QtOptionsShown qtOptionsShown)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Lists and edits the campaigns of an AdWords account."));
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
    const QCommandLineOption traceOption(
        QStringLiteral("trace"),
        QStringLiteral("Write each request and reply to standard error, password and token masked."));
    parser.addOptions({baseUriOption, namespaceOption, caFileOption, traceOption});
    parser.addOptions(qtCommandLineOptions(qtOptionsShown));

    auto usage = [](const QString& problem) {
        print(stderr, QStringLiteral("%1: %2\nTry '%1 --help'.\n").arg(program, problem));
        return usageError;
    };
    if (!parser.parse(arguments)) {
        return usage(parser.errorText());
    }
    if (parser.isSet(QStringLiteral("help-all")) && qtOptionsShown == QtOptionsShown::Never) {
        return readOptions(arguments, QtOptionsShown::InHelpAll);
    }
    if (parser.isSet(helpOption) || parser.isSet(QStringLiteral("help-all"))) {
        print(stdout, parser.helpText());
        return 0;
    }
    if (parser.isSet(versionOption)) {
        print(stdout, QStringLiteral("%1 %2\n").arg(program, QCoreApplication::applicationVersion()));
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) {
        return usage(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));
    }
    try {
        Options options;
        if (parser.isSet(baseUriOption)) {
            options.serviceBaseUri = ServiceBaseUri(parser.value(baseUriOption));
        }
        if (parser.isSet(namespaceOption)) {
            options.serviceBaseUri = options.serviceBaseUri.withNamespace(parser.value(namespaceOption));
        }
        if (parser.isSet(caFileOption)) {
            options.caCertificates = loadCaFile(parser.value(caFileOption));
        }
        options.trace = parser.isSet(traceOption);
        return options;
    } catch (const std::invalid_argument& bad) {
        return usage(QString::fromUtf8(bad.what()));
    }
}

// The options as readOptions() gives them, read under a QCoreApplication of their own: it needs no
// display, and its one argument makes the usage line name the program rather than the path it was
// started by.
std::variant<Options, int> readCommandLine(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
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
    const std::variant<Options, int> read = readCommandLine(argc, argv);
    if (const int* exitCode = std::get_if<int>(&read)) {
        return *exitCode;
    }
    const Options& options = std::get<Options>(read);

    keepFreedMemoryForReuse();
    QApplication app(argc, argv);
    // The system's proxy settings (https_proxy, no_proxy, ...), whatever Qt was built to use by default;
    // Qt sends loopback addresses and localhost direct in any case.
    QNetworkProxyFactory::setUseSystemConfiguration(true);

    Form1 form(options.serviceBaseUri);
    form.SOAP1.addCaCertificates(options.caCertificates);
    form.SOAP1.setUntrustedCertificateHint(QStringLiteral("a private CA is trusted with --ca-file FILE"));
    if (options.trace) {
        // The component masks the password and the token before anything reaches the sink.
        form.SOAP1.setTraceSink([](const QString& envelope) { print(stderr, envelope + QLatin1Char('\n')); });
    }
    connectCampaignCommands(form);
    form.show();
    return QApplication::exec();
}
