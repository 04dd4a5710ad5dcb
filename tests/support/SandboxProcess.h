#pragma once

#include "ServiceBaseUri.h"

#include <QProcess>
#include <QTemporaryDir>

#include <optional>

// The sandbox program as a child process on a free loopback port with a fresh certificate, serving an
// account equal to the texts the window shows at start, so that Connect is accepted as the window opens.
// It stops when this goes. Throws std::runtime_error when it does not come up.
class SandboxProcess {
public:
    // `campaigns` synthetic campaigns, or the sandbox's samples when not given.
    explicit SandboxProcess(const QString& program, std::optional<int> campaigns = std::nullopt);
    ~SandboxProcess();
    SandboxProcess(const SandboxProcess&) = delete;
    SandboxProcess& operator=(const SandboxProcess&) = delete;

    ServiceBaseUri serviceBaseUri() const { return ServiceBaseUri(m_baseUri); }
    QString caFile() const;

private:
    QTemporaryDir m_folder;
    QProcess m_process;
    QString m_baseUri;
};
