#pragma once

#include "RunningSandbox.h"

#include <QTemporaryDir>

#include <httplib.h>

#include <string>

// A sandbox and a plain HTTPS client of it, for what crosses the wire as it stands: envelopes written
// by hand, replies read as they came.
class SandboxWire {
public:
    static constexpr const char* servicePath = "/api/adwords/v4/CampaignService";

    explicit SandboxWire(SandboxConfig config = RunningSandbox::defaultConfig());

    // POSTs `envelope` to the service as text/xml.
    httplib::Result post(const std::string& envelope);

    // A SOAP 1.1 envelope (prefix "s") whose Header holds `header` and whose Body holds `body`.
    static std::string envelope(const std::string& header, const std::string& body);
    // The credentials header of RunningSandbox::testAccount(), as the window writes it.
    static std::string testHeader();

private:
    QTemporaryDir m_directory;

public:
    RunningSandbox sandbox;
    httplib::SSLClient http;
};
