/*
 * Serves HTTPS from a background thread and gives tests a locked view of what arrived. Each GET or
 * POST, whatever its path, is recorded and paired with its reply in one locked step. A reply may
 * then wait on a condition variable, which frees the lock, so other requests and the test's own
 * calls go on meanwhile. Shutting down wakes the waiting handlers first, then stops the listener
 * and joins its thread.
 */
#include "TestHttpsServer.h"

#include "ReplyQueue.h"
#include "TlsIdentity.h"

#include <httplib.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

namespace {

bool equalsIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x))
                      == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// Names are stored as sent, so a map lookup would miss other spellings; hence the scan. An absent
// header gives the same empty text as an empty one.
std::string TestHttpsServer::Request::header(const std::string& name) const
{
    for (const auto& [key, value] : headers) {
        if (equalsIgnoringCase(key, name)) {
            return value;
        }
    }
    return {};
}

class TestHttpsServer::Impl {
public:
    // Declared before the server because the server's TLS callback reads it; members are built in
    // this order.
    TlsIdentity identity = makeLoopbackTlsIdentity();
    httplib::SSLServer server{[this](SSL_CTX& ctx) { return useTlsIdentity(ctx, identity); }};
    std::thread thread;
    int port = 0;

    mutable std::mutex mutex;
    std::condition_variable released;
    ReplyQueue<Reply> replies;
    std::vector<Request> requests;
    // Counts the calls of release(). A waiting handler remembers the count it saw and leaves when
    // it changes: one that began at 0 goes out when it becomes 1, while one that begins at 1 waits
    // for the next release.
    unsigned releaseGeneration = 0;
    bool stopping = false;

    void handle(const httplib::Request& req, httplib::Response& res)
    {
        Reply reply;
        {
            // Held from recording to taking the reply, so that requests arriving together cannot
            // swap replies.
            std::unique_lock<std::mutex> lock(mutex);
            Request recorded{req.method, req.path, {}, req.body, req.remote_port};
            for (const auto& [key, value] : req.headers) {
                recorded.headers.emplace(key, value);
            }
            requests.push_back(std::move(recorded));
            reply = replies.next();
            if (reply.never) {
                const unsigned generation = releaseGeneration;
                // The wait gives up the mutex while it sleeps; otherwise release() and the
                // destructor could not take it to end the wait.
                released.wait(lock, [&] { return stopping || releaseGeneration != generation; });
            } else if (reply.delayMs > 0) {
                // The condition looks only at stopping, so release() does not shorten a delay.
                // With delayMs at 200 the reply goes out after about 200 ms, or sooner if the
                // server is being destroyed.
                released.wait_for(lock, std::chrono::milliseconds(reply.delayMs), [&] { return stopping; });
            }
        }
        res.status = reply.status;
        res.set_content(reply.body, reply.contentType.c_str());
    }
};

TestHttpsServer::TestHttpsServer()
    : d(std::make_unique<Impl>())
{
    if (!d->server.is_valid()) {
        throw std::runtime_error("test HTTPS server: TLS set-up failed");
    }
    // Short, so that a client left connected does not hold up the server's shutdown for long.
    d->server.set_keep_alive_timeout(3);
    // A kept connection serves a test's every request, and small replies are not held back waiting for
    // an acknowledgement.
    d->server.set_keep_alive_max_count(1000);
    d->server.set_tcp_nodelay(true);
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { d->handle(req, res); };
    d->server.Post(".*", handler);
    d->server.Get(".*", handler);
    // Binding comes before the thread starts, so the port is known and a failure can be thrown
    // from here.
    d->port = d->server.bind_to_any_port("127.0.0.1");
    if (d->port <= 0) {
        throw std::runtime_error("test HTTPS server: cannot bind to 127.0.0.1");
    }
    d->thread = std::thread([this] { d->server.listen_after_bind(); });
    // Holds the constructor until the listener runs, so a test can connect as soon as it has the
    // object.
    while (!d->server.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TestHttpsServer::~TestHttpsServer()
{
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        // Must be set before the join: a handler waiting on a reply marked never would otherwise
        // keep its worker, and with it the listener thread, from ending.
        d->stopping = true;
    }
    d->released.notify_all();
    d->server.stop();
    d->thread.join();
}

QString TestHttpsServer::baseUrl() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(d->port);
}

int TestHttpsServer::port() const
{
    return d->port;
}

QList<QSslCertificate> TestHttpsServer::caCertificates() const
{
    return QSslCertificate::fromData(QByteArray::fromStdString(d->identity.caPem), QSsl::Pem);
}

std::string TestHttpsServer::caPem() const
{
    return d->identity.caPem;
}

void TestHttpsServer::queueReply(Reply reply)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->replies.queue(std::move(reply));
}

void TestHttpsServer::setDefaultReply(Reply reply)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->replies.setDefault(std::move(reply));
}

void TestHttpsServer::release()
{
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        // Changed under the lock so that a handler cannot check the old count and then fall asleep
        // after the notification has passed.
        ++d->releaseGeneration;
    }
    d->released.notify_all();
}

std::vector<TestHttpsServer::Request> TestHttpsServer::requests() const
{
    // Returns a copy, so the caller can read it while further requests are recorded.
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->requests;
}

int TestHttpsServer::distinctConnections() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    // Requests from ports 50001, 50001 and 50002 count as two connections. The count comes from
    // the recorded requests, so clearRequests() starts it again from zero.
    std::set<int> ports;
    for (const auto& request : d->requests) {
        ports.insert(request.remotePort);
    }
    return int(ports.size());
}

void TestHttpsServer::clearRequests()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->requests.clear();
}

std::string TestHttpsServer::envelope(const std::string& bodyContent)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
           "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<soapenv:Body>"
           + bodyContent + "</soapenv:Body></soapenv:Envelope>";
}

// Both texts go in without escaping. A fault code such as soapenv:Server has its prefix declared
// by the envelope around it.
std::string TestHttpsServer::faultEnvelope(const std::string& faultcode, const std::string& faultstring)
{
    return envelope("<soapenv:Fault><faultcode>" + faultcode + "</faultcode><faultstring>" + faultstring
                    + "</faultstring></soapenv:Fault>");
}
