#pragma once

#include "AccountCheck.h"
#include "Campaign.h"
#include "RequestLog.h"
#include "TlsIdentity.h"

#include <memory>
#include <string>
#include <vector>

// What a sandbox serves, and where.
struct SandboxConfig {
    std::string address = "127.0.0.1";
    int port = 0;          // 0: any free port
    TlsIdentity identity;  // certPem (the server's certificate, then any chain) and keyPem are used
    Account account;
    std::vector<Campaign> campaigns;
    int latencyMs = 0;          // every reply waits this long
    RequestLogSink requestLog;  // when set, gets a line for every request (see RequestLog.h)
};

// The campaign service over HTTPS (cpp-httplib), answering at
//   POST /api/adwords/v4/CampaignService        the SOAP operations (see CampaignService)
//   GET  /api/adwords/v4/CampaignService?wsdl   the service description
// Other methods on that path: 405; other paths: 404; request bodies over 1 MiB: 413. An open
// connection is served by a thread of its own from a pool of 128, so up to 128 keep-alive clients are
// answered at once; one more waits until a connection closes (after 1000 requests, or 5 s idle).
class SandboxServer {
public:
    static constexpr std::size_t maxRequestBytes = 1024 * 1024;

    // Sets up TLS and binds the listening socket, so port() is known at once. Throws
    // std::runtime_error when the identity is unusable or the address cannot be bound.
    explicit SandboxServer(SandboxConfig config);
    ~SandboxServer();
    SandboxServer(const SandboxServer&) = delete;
    SandboxServer& operator=(const SandboxServer&) = delete;

    int port() const;
    // "https://ADDRESS:PORT/api/adwords/v4": with "/CampaignService", the endpoint. (The service's
    // namespace is serviceNamespace, whatever the port.)
    const std::string& baseUri() const;

    // Serves until stop(); returns false when serving failed.
    bool run();
    // Ends run() from any thread: no connection is accepted from now on, and run() returns once the open
    // ones have ended (an idle keep-alive one after 5 s at most). May be called more than once.
    void stop();

private:
    class Impl;
    std::unique_ptr<Impl> d;
};
