/*
 * Serves raw TLS over POSIX sockets so that a reply can be cut short, split or ended wrongly. One
 * thread accepts connections and starts a further thread for each, which does the handshake and
 * then reads a request, takes the next reply and sends it until an ending other than KeepOpen
 * comes up. The test's thread queues replies and reads the records meanwhile, so what they share
 * is guarded by one mutex, which is not held during blocking calls. The destructor wakes the
 * threads, then joins them.
 */
#include "MisbehavingHttpsServer.h"

#include "ReplyQueue.h"
#include "TlsIdentity.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

namespace {

using SslCtxPtr = std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)>;
using SslPtr = std::unique_ptr<SSL, decltype(&SSL_free)>;

SslCtxPtr serverContext(const TlsIdentity& identity, MisbehavingHttpsServer::Protocols protocols)
{
    SslCtxPtr ctx(SSL_CTX_new(TLS_server_method()), &SSL_CTX_free);
    if (!ctx || !useTlsIdentity(*ctx, identity)) {
        throw std::runtime_error("misbehaving HTTPS server: TLS set-up failed");
    }
    if (protocols == MisbehavingHttpsServer::Protocols::OnlyTls10) {
        // OpenSSL's own defaults refuse TLS 1.0 on this side too; what is refused must be the client.
        SSL_CTX_set_security_level(ctx.get(), 0);
        // The same version as minimum and maximum leaves the handshake no other choice.
        SSL_CTX_set_min_proto_version(ctx.get(), TLS1_VERSION);
        SSL_CTX_set_max_proto_version(ctx.get(), TLS1_VERSION);
    } else {
        SSL_CTX_set_min_proto_version(ctx.get(), TLS1_2_VERSION);
    }
    return ctx;
}

// The request's declared body length, from its head; 0 without one.
size_t contentLength(const std::string& head)
{
    // Header names are case-insensitive, so the search runs on a lower-case copy of the same
    // length, whose offsets also fit the original.
    std::string lower(head);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    // The line break in the pattern keeps it from matching the end of a longer header name; the
    // request line comes first, so a header has one before it.
    const size_t at = lower.find("\r\ncontent-length:");
    // The pattern is 17 characters long, and stoul() skips the blank after it and stops at the
    // line's end: "Content-Length: 12" gives 12.
    return at == std::string::npos ? 0 : std::stoul(head.substr(at + 17));
}

}  // namespace

class MisbehavingHttpsServer::Impl {
public:
    // Must stay declared before ctx, whose initialiser reads it: members are initialised in the
    // order of their declaration.
    TlsIdentity identity = makeLoopbackTlsIdentity();
    SslCtxPtr ctx;
    int listener = -1;
    int port = 0;
    std::thread acceptor;

    mutable std::mutex mutex;
    ReplyQueue<Reply> replies{takeThenClose()};
    int idleCloseMs = -1;  // never
    std::vector<std::string> heads;
    std::set<int> open;  // connections being served, shut down when the server stops
    int accepted = 0;
    std::vector<std::thread> serving;
    bool stopping = false;

    explicit Impl(Protocols protocols)
        : ctx(serverContext(identity, protocols))
    {
    }

    void acceptConnections()
    {
        for (;;) {
            // Waits without the mutex, or neither the destructor nor a serving thread could take
            // it.
            const int connection = accept(listener, nullptr, nullptr);
            std::lock_guard<std::mutex> lock(mutex);
            // A connection accepted while stopping is closed here, since it is not in `open` and
            // the destructor would not wake its thread.
            if (connection < 0 || stopping) {
                if (connection >= 0) {
                    close(connection);
                }
                return;
            }
            // Each write goes out at once, as a small piece of its own, rather than held back for the next.
            const int noDelay = 1;
            setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
            open.insert(connection);
            ++accepted;
            serving.emplace_back([this, connection] { serve(connection); });
        }
    }

    // Runs on the connection's own thread from handshake to close. A failed handshake, a client
    // that goes away and an idle time-out all lead to Ending::Close.
    void serve(int connection)
    {
        SslPtr ssl(SSL_new(ctx.get()), &SSL_free);
        // SSL_set_fd() leaves the descriptor to its caller, so it is closed below and not by
        // SSL_free().
        SSL_set_fd(ssl.get(), connection);
        Ending ending = SSL_accept(ssl.get()) == 1 ? Ending::KeepOpen : Ending::Close;
        for (bool first = true; ending == Ending::KeepOpen; first = false) {
            // The idle limit applies between requests only; the first one may take as long as it
            // likes.
            ending = (first || nextRequestBegins(*ssl, connection)) && readRequest(*ssl) ? answer(*ssl)
                                                                                         : Ending::Close;
        }
        if (ending == Ending::BreakTls) {
            // Goes to the socket directly, past OpenSSL, so the client's TLS layer meets plain
            // bytes where a record should start. The terminating null is left out.
            static constexpr char notTls[] = "not a TLS record\r\n";
            (void)!write(connection, notTls, sizeof notTls - 1);
        } else if (ending == Ending::Reset) {
            // A moment for the client to read what was sent: a reset can drop what it has not read yet.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            // Lingering switched on with a time of zero makes the close() below send a reset
            // instead of an orderly end.
            const linger abortive{1, 0};
            setsockopt(connection, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
        } else {
            SSL_shutdown(ssl.get());
        }
        std::lock_guard<std::mutex> lock(mutex);
        // Removed and closed under one lock, so that the destructor cannot shut down a descriptor
        // number already given to something else.
        open.erase(connection);
        close(connection);
    }

    // Whether the next request begins before the connection has been idle too long.
    bool nextRequestBegins(SSL& ssl, int connection)
    {
        int idleMs;
        {
            std::lock_guard<std::mutex> lock(mutex);
            idleMs = idleCloseMs;
        }
        // Bytes OpenSSL has already decrypted no longer show on the socket, so poll() could time
        // out although a request has begun.
        if (idleMs < 0 || SSL_pending(&ssl) > 0) {
            return true;
        }
        pollfd readable{connection, POLLIN, 0};
        // Also true when the client has hung up; readRequest() then finds the end and returns
        // false.
        return poll(&readable, 1, idleMs) > 0;
    }

    // Reads one request, recording its head; false when the connection ended first.
    bool readRequest(SSL& ssl)
    {
        std::string received;
        size_t headEnd = std::string::npos;
        char buffer[4096];
        // Complete means head, the four bytes of the blank line and the declared body: a head of
        // 50 bytes that declares 12 needs 66. Bytes beyond that are not kept for the next request,
        // so the client must wait for its reply before sending another.
        while (headEnd == std::string::npos
               || received.size() < headEnd + 4 + contentLength(received.substr(0, headEnd))) {
            const int n = SSL_read(&ssl, buffer, sizeof buffer);
            if (n <= 0) {
                return false;
            }
            received.append(buffer, size_t(n));
            headEnd = received.find("\r\n\r\n");
        }
        std::lock_guard<std::mutex> lock(mutex);
        // Recorded before the reply is taken, so a client that has its answer finds its request
        // already in the list.
        heads.push_back(received.substr(0, headEnd));
        return true;
    }

    Ending answer(SSL& ssl)
    {
        Reply reply;
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Taken under the mutex but sent without it, since sending can block and pauses
            // between pieces.
            reply = replies.next();
        }
        // The default npos is larger than any reply and so sends it whole; 40 of 120 bytes sends
        // the first 40.
        const size_t size = std::min(reply.sentBytes, reply.bytes.size());
        size_t at = 0;
        for (size_t next = 0; at < size; ++next) {
            // With pieceEnds {10, 30} and a size of 40 the records hold bytes 0-10, 10-30 and
            // 30-40: once the offsets run out, the rest goes as one piece.
            const size_t end = next < reply.pieceEnds.size() ? std::min(reply.pieceEnds[next], size) : size;
            // A repeated offset would make an empty piece, which is skipped because SSL_write()
            // must not be given zero bytes. If the client is gone, the reply's own ending no
            // longer applies.
            if (end > at && SSL_write(&ssl, reply.bytes.data() + at, int(end - at)) <= 0) {
                return Ending::Close;
            }
            if (end < size) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            at = end;
        }
        return reply.ending;
    }
};

MisbehavingHttpsServer::MisbehavingHttpsServer(Protocols protocols)
    : d(std::make_unique<Impl>(protocols))
{
    // A client gone first must not end the test process when the server writes its close_notify.
    signal(SIGPIPE, SIG_IGN);
    d->listener = socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0 and the system picks a free one, which getsockname() then reads
    // back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (d->listener < 0 || bind(d->listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || listen(d->listener, 16) != 0
        || getsockname(d->listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // The destructor does not run when a constructor throws, so the socket has to be closed
        // here.
        if (d->listener >= 0) {
            close(d->listener);
        }
        throw std::runtime_error("misbehaving HTTPS server: cannot listen on 127.0.0.1");
    }
    d->port = ntohs(address.sin_port);
    // Started last: the thread uses the listener without the mutex, so it must be set up by now.
    d->acceptor = std::thread([this] { d->acceptConnections(); });
}

MisbehavingHttpsServer::~MisbehavingHttpsServer()
{
    {
        // The lock ends before the joins, because serve() needs the mutex to finish.
        std::lock_guard<std::mutex> lock(d->mutex);
        d->stopping = true;
        // Wakes the threads blocked in accept() and reads.
        shutdown(d->listener, SHUT_RDWR);
        for (const int connection : d->open) {
            shutdown(connection, SHUT_RDWR);
        }
    }
    // Joined first, since this thread alone adds to `serving`; after it the vector can be walked
    // without the mutex.
    d->acceptor.join();
    for (std::thread& thread : d->serving) {
        thread.join();
    }
    close(d->listener);
}

QString MisbehavingHttpsServer::baseUrl() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(d->port);
}

QList<QSslCertificate> MisbehavingHttpsServer::caCertificates() const
{
    return QSslCertificate::fromData(QByteArray::fromStdString(d->identity.caPem), QSsl::Pem);
}

void MisbehavingHttpsServer::queueReply(Reply reply)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->replies.queue(std::move(reply));
}

void MisbehavingHttpsServer::setDefaultReply(Reply reply)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->replies.setDefault(std::move(reply));
}

void MisbehavingHttpsServer::closeIdleConnectionsAfter(int ms)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->idleCloseMs = ms;
}

MisbehavingHttpsServer::Reply MisbehavingHttpsServer::takeThenClose()
{
    return {"", 0, Ending::Close};
}

MisbehavingHttpsServer::Reply MisbehavingHttpsServer::takeThenReset()
{
    return {"", 0, Ending::Reset};
}

MisbehavingHttpsServer::Reply MisbehavingHttpsServer::neverAnswer()
{
    return {"", 0, Ending::KeepOpen};
}

// Counts a connection as soon as it is accepted, so one whose TLS handshake fails is included.
int MisbehavingHttpsServer::connectionCount() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->accepted;
}

// Returns a copy, which stays valid while the serving threads add to the list.
std::vector<std::string> MisbehavingHttpsServer::requestHeads() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->heads;
}

std::string MisbehavingHttpsServer::response(const std::string& headers, const std::string& body)
{
    // Each header line brings its own CRLF, so the one added here makes the blank line. No length
    // is added: `headers` must declare it if the reply is to have one.
    return "HTTP/1.1 200 OK\r\n" + headers + "\r\n" + body;
}

std::string MisbehavingHttpsServer::compressed(const std::string& text, Compression format)
{
    // zlib picks the format by this number: with MAX_WBITS at 15, 31 writes a gzip wrapper, 15 a
    // zlib one and -15 none.
    const int windowBits = format == Compression::Gzip   ? 16 + MAX_WBITS
                           : format == Compression::Zlib ? MAX_WBITS
                                                         : -MAX_WBITS;
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("misbehaving HTTPS server: deflateInit2 failed");
    }
    // deflateBound() gives room for the worst case, so a single deflate() call with Z_FINISH can
    // complete the stream.
    std::string out(deflateBound(&stream, uLong(text.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = uInt(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    // Checked after deflateEnd(), so that the stream's memory is released before the throw as
    // well.
    if (result != Z_STREAM_END) {
        throw std::runtime_error("misbehaving HTTPS server: deflate failed");
    }
    return out;
}
