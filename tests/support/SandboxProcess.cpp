/*
 * Runs the sandbox program as a child process for as long as the object lives. The constructor
 * passes it the window's start account and a path for its CA file, then blocks until a whole line
 * with the base URI has arrived on standard output. The destructor ends the process before the
 * members go.
 */
#include "SandboxProcess.h"

#include "Form1.h"

#include <stdexcept>

namespace {
// Bounds each wait on its own, not the start as a whole.
constexpr int startTimeoutMs = 60000;
}  // namespace

SandboxProcess::SandboxProcess(const QString& program, std::optional<int> campaigns)
{
    const AccountCredentials account = Form1::accountAtStart();
    QStringList arguments{"--port",  "0",           "--write-ca",     caFile(),
                          "--email", account.email, "--password",     account.password,
                          "--token", account.token, "--client-email", account.clientEmail};
    if (campaigns) {
        arguments << "--campaigns" << QString::number(*campaigns);
    }
    // Errors go straight to the test's own error output, so standard output carries only what is
    // read here.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(program, arguments);
    if (!m_process.waitForStarted(startTimeoutMs)) {
        throw std::runtime_error("cannot start " + program.toStdString());
    }
    // Its one line, the base URI, comes once it accepts connections.
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(startTimeoutMs)) {
            throw std::runtime_error("the sandbox gave no base URI");
        }
    }
    m_baseUri = QString::fromUtf8(m_process.readLine()).trimmed();
}

SandboxProcess::~SandboxProcess()
{
    // Asks first and kills after five seconds. The folder is declared before the process, so it is
    // removed after it.
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

QString SandboxProcess::caFile() const
{
    return m_folder.filePath(QStringLiteral("ca.pem"));
}
