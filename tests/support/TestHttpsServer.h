#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>

#include <map>
#include <memory>
#include <string>
#include <vector>

// An HTTPS server on 127.0.0.1 (any free port) for tests: it records every request and answers with
// canned replies, in the order they were queued, then with the default reply. Its certificate is
// signed by a CA made when the server starts; trust it with caCertificates().
class TestHttpsServer {
public:
    struct Reply {
        int status = 200;
        std::string contentType = "text/xml; charset=utf-8";
        std::string body;
        int delayMs = 0;     // wait this long before answering
        bool never = false;  // never answer (until release() or the server stops)
    };
    struct Request {
        std::string method;
        std::string path;
        std::multimap<std::string, std::string> headers;  // names as sent
        std::string body;
        int remotePort = 0;                                 // the same port means the same TCP/TLS connection
        std::string header(const std::string& name) const;  // first value, name case-insensitive
    };

    TestHttpsServer();
    ~TestHttpsServer();
    TestHttpsServer(const TestHttpsServer&) = delete;
    TestHttpsServer& operator=(const TestHttpsServer&) = delete;

    QString baseUrl() const;  // "https://127.0.0.1:PORT"
    int port() const;
    QList<QSslCertificate> caCertificates() const;
    std::string caPem() const;

    void queueReply(Reply reply);
    void setDefaultReply(Reply reply);
    // Lets every reply that waits with `never` go out now.
    void release();

    std::vector<Request> requests() const;
    int distinctConnections() const;  // distinct remote ports seen
    void clearRequests();

    // A SOAP 1.1 envelope around `bodyContent`, and a SOAP Fault envelope.
    static std::string envelope(const std::string& bodyContent);
    static std::string faultEnvelope(const std::string& faultcode, const std::string& faultstring);

private:
    class Impl;
    std::unique_ptr<Impl> d;
};
