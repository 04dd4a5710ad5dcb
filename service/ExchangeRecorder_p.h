#pragma once

#include "HttpsTransport_p.h"
#include "SoapExchange.h"

#include <QElapsedTimer>

#include <vector>

class SoapFault;

// Makes the SoapExchange records of one client's exchanges, one at a time: each body kept up to
// SoapExchange::keptBodyBytes, and the password and the token of the request masked in every part
// (CredentialMask_p.h) before the record is handed out.
//
//   SoapExchange record = recorder.started(operation, url, action, envelope);
//   recorder.received(record, http);              // before the reply is taken in, which consumes it
//   recorder.finished(record, &fault);            // or nullptr for a reply read
class ExchangeRecorder {
public:
    // The record of the request about to be posted; its secrets are learnt for what follows.
    SoapExchange started(const QString& operation, const QString& url, const QString& soapAction,
                         const QByteArray& envelope);
    // What came back, whatever its status; for a failed post, what had arrived before it failed.
    void received(SoapExchange& record, const HttpReply& http) const;
    // The duration, and the outcome: of `fault`, or a reply read when it is null.
    void finished(SoapExchange& record, const SoapFault* fault) const;

private:
    SoapExchange::Body kept(const QByteArray& body) const;
    QList<SoapExchange::Header> masked(const HttpHeaders& headers) const;

    quint64 m_count = 0;
    std::vector<QByteArray> m_secrets;  // of the running exchange's request
    QElapsedTimer m_clock;
};
