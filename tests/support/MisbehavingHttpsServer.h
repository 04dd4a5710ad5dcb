#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>

#include <memory>
#include <string>
#include <vector>

// An HTTPS server on 127.0.0.1 (any free port) that breaks the rules on purpose, for tests of what a
// client makes of broken replies. It speaks raw TLS, since an HTTP library cannot send broken framing:
// each request, once it has arrived whole, gets the bytes of the next queued reply as they stand (status
// line, headers, body), or only their first part, and then the connection ends as that reply says. With
// the queue empty, each request gets the default reply: at the start takeThenClose(). Every request that
// arrived whole is recorded, so a test sees how often a client sent it. Its certificate is signed by a CA
// made when the server starts; trust it with caCertificates().
//
//   MisbehavingHttpsServer server;
//   server.queueReply({MisbehavingHttpsServer::response("Content-Length: 100\r\n", body), 40,
//                      MisbehavingHttpsServer::Ending::Reset});
//   server.setDefaultReply(MisbehavingHttpsServer::takeThenReset());  // and every later request
//   ... server.requestHeads().size() ...                            // requests received
class MisbehavingHttpsServer {
public:
    enum class Ending {
        KeepOpen,  // wait for the next request on the same connection
        Close,     // TLS close_notify, then the TCP connection closed
        Reset,     // the TCP connection reset, without close_notify
        BreakTls,  // bytes that are no TLS record written on the TCP connection, which is then closed
    };
    struct Reply {
        std::string bytes;                     // what answers the request: status line, headers, body
        size_t sentBytes = std::string::npos;  // send only this many of them
        Ending ending = Ending::KeepOpen;
        // Send them in TLS records that end at these offsets (ascending), with a pause after each so that the
        // client reads them one by one; none sends them at once.
        std::vector<size_t> pieceEnds = {};
    };
    enum class Protocols {
        Current,    // TLS 1.2 and later
        OnlyTls10,  // TLS 1.0 and nothing else
    };

    explicit MisbehavingHttpsServer(Protocols protocols = Protocols::Current);
    ~MisbehavingHttpsServer();
    MisbehavingHttpsServer(const MisbehavingHttpsServer&) = delete;
    MisbehavingHttpsServer& operator=(const MisbehavingHttpsServer&) = delete;

    QString baseUrl() const;  // "https://127.0.0.1:PORT"
    QList<QSslCertificate> caCertificates() const;

    void queueReply(Reply reply);
    // What answers each request while the queue is empty.
    void setDefaultReply(Reply reply);
    // From now on, a connection on which no next request begins within `ms` after a reply is closed
    // (close_notify, then the TCP connection), as servers close idle keep-alive connections.
    void closeIdleConnectionsAfter(int ms);
    // The status line and headers of each request received, in order.
    std::vector<std::string> requestHeads() const;
    // The connections accepted so far.
    int connectionCount() const;

    // The request is read whole, then the connection closes (or is reset) before any byte of a reply,
    // as a proxy, a load balancer or a dropped link does.
    static Reply takeThenClose();
    static Reply takeThenReset();
    // The request is read whole and never answered; the connection stays open until the client ends it.
    static Reply neverAnswer();

    // "HTTP/1.1 200 OK", then `headers` (each line ending in CRLF), a blank line and `body`.
    static std::string response(const std::string& headers, const std::string& body);
    // `text` compressed in the gzip format, the zlib format, or as bare deflate data.
    enum class Compression { Gzip, Zlib, RawDeflate };
    static std::string compressed(const std::string& text, Compression format);

private:
    class Impl;
    std::unique_ptr<Impl> d;
};
