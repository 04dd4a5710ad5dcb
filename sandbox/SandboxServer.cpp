#include "SandboxServer.h"

#include "CampaignService.h"
#include "CampaignStore.h"
#include "MessageStyle.h"
#include "ServiceDescription.h"

#include <httplib.h>
#include <netdb.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

constexpr const char* servicePath = "/api/adwords/v4/CampaignService";
constexpr const char* xmlContentType = "text/xml; charset=utf-8";
// How many keep-alive connections are served at once (see configure()): as many clients as a parallel
// test run on a big machine opens, with room to spare; an idle thread costs little.
constexpr std::size_t servedConnections = 128;
// A connection is closed after this many requests, or this many seconds without one.
constexpr std::size_t keepAliveRequests = 1000;
constexpr time_t keepAliveIdleSeconds = 5;

// Why `address` and `port` cannot be bound, asked of the system once more, since cpp-httplib tells only
// that binding failed.
std::string bindFailure(const std::string& address, int port)
{
    const std::string where = "cannot listen on '" + address + "'";
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    if (const int error = getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found)) {
        return where + ": " + inMessageStyle(gai_strerror(error));
    }
    const int probe = ::socket(found->ai_family, found->ai_socktype, found->ai_protocol);
    const int yes = 1;
    setsockopt(probe, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    const int error = ::bind(probe, found->ai_addr, found->ai_addrlen) == 0 ? 0 : errno;
    ::close(probe);
    freeaddrinfo(found);
    if (error == EADDRNOTAVAIL) {
        return where + ": it is not an address of this machine";
    }
    const std::string wherePort = where + " port '" + std::to_string(port) + "'";
    return error == EADDRINUSE ? wherePort + ": the port is in use"
           : error             ? wherePort + ": " + inMessageStyle(std::strerror(error))
                               : wherePort;  // free again by now
}

}  // namespace

class SandboxServer::Impl {
public:
    explicit Impl(SandboxConfig config)
        : identity(std::move(config.identity))
        , store(std::move(config.campaigns))
        , latency(std::max(0, config.latencyMs))
        , server([this](SSL_CTX& ctx) {
            return SSL_CTX_set_min_proto_version(&ctx, TLS1_2_VERSION) == 1 && useTlsIdentity(ctx, identity);
        })
    {
        if (!server.is_valid()) {
            throw std::runtime_error("the TLS certificate or key cannot be used");
        }
        configure();  // before binding: the listening socket's options pass on to every connection
        if (config.port == 0) {
            port = server.bind_to_any_port(config.address);
        } else {
            port = server.bind_to_port(config.address, config.port) ? config.port : -1;
        }
        if (port <= 0) {
            throw std::runtime_error(bindFailure(config.address, config.port));
        }
        // The library listens with a backlog of 5; connections that come faster than the accepting
        // thread takes them up are dropped, and their clients try again only a second later.
        if (::listen(listeningSocket, SOMAXCONN) != 0) {
            throw std::runtime_error("cannot listen on '" + config.address
                                     + "': " + inMessageStyle(std::strerror(errno)));
        }
        const bool ipv6 = config.address.find(':') != std::string::npos;
        const std::string host = ipv6 ? "[" + config.address + "]" : config.address;
        baseUri = "https://" + host + ":" + std::to_string(port) + "/api/adwords/v4";
        description = serviceDescription(baseUri);
        service = std::make_unique<CampaignService>(store, config.account, serviceNamespace);
        route();
        if (config.requestLog) {
            logRequests(server, servicePath, std::move(config.requestLog));
        }
    }

    void configure()
    {
        // A connection holds its thread for as long as it is open (the I/O blocks), so the pool's size
        // is how many clients are served at once; a connection beyond it waits, unanswered, until
        // another closes.
        server.new_task_queue = [] { return new httplib::ThreadPool(servedConnections); };
        server.set_keep_alive_max_count(keepAliveRequests);
        server.set_keep_alive_timeout(keepAliveIdleSeconds);
        // Requests and replies go in several writes; without this each waits for the peer's delayed ACK.
        server.set_tcp_nodelay(true);
        server.set_payload_max_length(maxRequestBytes);
        // cpp-httplib's default sets SO_REUSEPORT, with which a second sandbox on a port in use would bind
        // too and take half of its connections; SO_REUSEADDR alone still allows a restart at once.
        server.set_socket_options([this](socket_t socket) {
            const int yes = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
            listeningSocket = socket;  // the last one given options is the one that was bound
        });
    }

    void route()
    {
        server.Post(servicePath, [this](const httplib::Request& request, httplib::Response& response) {
            CampaignService::Reply reply = service->handle(request.body);
            noteOperation(std::move(reply.operation));
            delay();
            response.status = reply.httpStatus;
            // Moved, not copied as set_content() would: a big listing is many megabytes.
            response.body = std::move(reply.envelope);
            response.set_header("Content-Type", xmlContentType);
        });
        server.Get(servicePath, [this](const httplib::Request& request, httplib::Response& response) {
            if (!request.has_param("wsdl")) {
                response.status = 404;
                response.set_content("The service description is at CampaignService?wsdl.\n", "text/plain");
                return;
            }
            delay();
            response.set_content(description, xmlContentType);
        });
        const auto refuse = [](const httplib::Request&, httplib::Response& response) {
            response.status = 405;
            response.set_header("Allow", "GET, POST");
            response.set_content(
                "The campaign service takes SOAP requests by POST; GET ?wsdl gives its description.\n",
                "text/plain");
        };
        server.Put(servicePath, refuse);
        server.Patch(servicePath, refuse);
        server.Delete(servicePath, refuse);
        server.Options(servicePath, refuse);
    }

    // Waits the latency, or less when the server stops meanwhile.
    void delay()
    {
        if (latency > 0) {
            std::unique_lock lock(runMutex);
            stopping.wait_for(lock, std::chrono::milliseconds(latency), [this] { return stopRequested; });
        }
    }

    TlsIdentity identity;
    CampaignStore store;
    int latency;
    httplib::SSLServer server;
    int port = 0;
    socket_t listeningSocket = INVALID_SOCKET;
    std::string baseUri;
    std::string description;
    std::unique_ptr<CampaignService> service;

    // stop() can come before run() has started listening, when cpp-httplib's own stop() would do
    // nothing; these let it wait for the listening to start, or make run() not start at all. A stop
    // also cuts short the replies' latency waits.
    std::mutex runMutex;
    std::condition_variable stopping;
    bool runStarted = false;
    bool stopRequested = false;
    std::atomic<bool> runFinished = false;
};

SandboxServer::SandboxServer(SandboxConfig config)
    : d(std::make_unique<Impl>(std::move(config)))
{
}

SandboxServer::~SandboxServer() = default;

int SandboxServer::port() const
{
    return d->port;
}

const std::string& SandboxServer::baseUri() const
{
    return d->baseUri;
}

bool SandboxServer::run()
{
    {
        std::lock_guard lock(d->runMutex);
        if (d->stopRequested) {
            return true;
        }
        d->runStarted = true;
    }
    const bool served = d->server.listen_after_bind();
    d->runFinished = true;
    return served;
}

void SandboxServer::stop()
{
    {
        std::lock_guard lock(d->runMutex);
        d->stopRequested = true;
        d->stopping.notify_all();
        if (!d->runStarted) {
            return;
        }
    }
    while (!d->server.is_running() && !d->runFinished) {
        std::this_thread::yield();
    }
    d->server.stop();
}
