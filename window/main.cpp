// adwords-demo [--service-base-uri URI] [--ca-file FILE] [--trace]
//
// Opens the window against the campaign service at URI. Options are checked before any window opens; a
// bad one ends the program with a message on standard error and exit code 2.

#include "CampaignCommands.h"
#include "Form1.h"
#include "ReplyMemory.h"

#include <QApplication>
#include <QCommandLineParser>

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

// The temporary byte array lives until the end of the fputs statement, so the pointer stays valid
// for the whole write. The flush makes the text appear at once even where the stream is buffered.
void print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// Reads the command line; on --help, --version or a bad option prints what is due and gives the exit
// code instead.
std::variant<Options, int> readOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Lists and edits the campaigns of an AdWords account."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption baseUriOption(
        QStringLiteral("service-base-uri"),
        QStringLiteral("The service's base URI (https only), default %1.").arg(ServiceBaseUri::defaultUri),
        QStringLiteral("URI"));
    const QCommandLineOption caFileOption(QStringLiteral("ca-file"),
                                          QStringLiteral("PEM certificates to trust besides the system's."),
                                          QStringLiteral("FILE"));
    const QCommandLineOption traceOption(
        QStringLiteral("trace"),
        QStringLiteral("Write each request and reply to standard error, password and token masked."));
    parser.addOptions({baseUriOption, caFileOption, traceOption});

    const QString program = QCoreApplication::applicationName();
    // Prints the problem and hands back the exit code, so a caller can report and leave in one
    // return. The two-value arg call substitutes in a single pass, so a percent sequence typed by
    // the user, as in 'a%1b', is printed unchanged.
    auto usage = [&program](const QString& problem) {
        print(stderr, QStringLiteral("%1: %2\nTry '%1 --help'.\n").arg(program, problem));
        return usageError;
    };
    // Unlike process(), parse() never ends the program itself, so the exit code is chosen here and
    // help and version need their own branches. Order matters: an unknown option beats --help,
    // while --help with a stray argument still prints the help and gives 0.
    if (!parser.parse(arguments)) {
        return usage(parser.errorText());
    }
    if (parser.isSet(helpOption)) {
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
    // An invalid_argument thrown while an option's value is converted becomes a usage error; other
    // exception types pass through to the caller. An option that was not given leaves its field at
    // the default.
    try {
        Options options;
        if (parser.isSet(baseUriOption)) {
            options.serviceBaseUri = ServiceBaseUri(parser.value(baseUriOption));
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

}  // namespace

int main(int argc, char** argv)
{
    keepReplyMemoryForReuse();
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("adwords-demo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ADWORDS_DEMO_VERSION));

    // Needs the application object for the arguments, and the name and version set above for the
    // messages.
    const std::variant<Options, int> read = readOptions(QCoreApplication::arguments());
    // The test is on which alternative is held, not on its value, so the 0 from --help also ends
    // the program here.
    if (const int* exitCode = std::get_if<int>(&read)) {
        return *exitCode;
    }
    const Options& options = std::get<Options>(read);

    Form1 form(options.serviceBaseUri);
    // Certificates and trace sink are in place before the commands are connected and the event
    // loop starts.
    form.SOAP1.addCaCertificates(options.caCertificates);
    if (options.trace) {
        // The component masks the password and the token before anything reaches the sink.
        form.SOAP1.setTraceSink([](const QString& envelope) { print(stderr, envelope + QLatin1Char('\n')); });
    }
    connectCampaignCommands(form);
    form.show();
    // The form is declared after the application object, so it is destroyed first, as Qt widgets
    // require.
    return QApplication::exec();
}
