#pragma once

#include <QByteArray>
#include <QIODevice>

// The envelope as the upload device of one post, which decides how often the request can go out.
//
// Qt's HTTP layer (6.4) sends a request again on its own when the connection ends before the reply's
// status line has come (up to three times: its reconnect attempts), and when writing the request fails
// on a closed connection. Before each such resend it rewinds the upload device; a device that refuses
// makes the reply fail with ContentReSendError instead. A QByteArray posted as it is always rewinds, so
// a request the service took in and whose connection then closed went out twice, and four times when it
// was reset (measured against MisbehavingHttpsServer). This device allows a rewind while none of its
// bytes has been taken (nothing can have reached the service), and after that only as many as it was made
// with. Qt also rewinds after a whole 307 or 308 reply, which it does not follow here either.
//
// No resend is needed for a kept connection that the service closed while the client sat idle: Qt reuses
// a connection only while its socket is connected, and its HTTP thread sees the close when it comes, so
// the next request goes out once on a fresh connection (measured, also with the request sent within a few
// milliseconds of the service's close).
class RequestBody : public QIODevice {
public:
    // Open for reading; `rewinds` is how many times the request may go out again once sent.
    RequestBody(QByteArray bytes, int rewinds, QObject* parent = nullptr);

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_bytes.size(); }
    // A seek back is a rewind: refused once the allowed ones are used up and bytes have been taken.
    bool seek(qint64 pos) override;

    // Whether any byte was taken for sending: the request, or some of it, may have reached the service.
    bool taken() const { return m_taken; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    int m_rewinds;
    bool m_taken = false;
};
