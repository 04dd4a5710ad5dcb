#pragma once

#include "BuildSOAPHeader.h"
#include "RunningSandbox.h"
#include "ServiceBaseUri.h"
#include "SoapClient.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// Our own SoapClient, talking to a RunningSandbox the way the window's commands do: each request
// starts with BuildSOAPHeader, then names its operation and adds its parameters.
class SandboxClient {
public:
    using Parameters = QList<QPair<QString, QString>>;

    // The credentials that match RunningSandbox::testAccount().
    static AccountCredentials testCredentials();

    explicit SandboxClient(const RunningSandbox& sandbox);

    // Sends one request; parameter values go in as text, or as markup with `markup` (then with
    // prepareRequest(), as update and creation do). Returns the fault text, empty on success.
    QString call(const QString& operation, const Parameters& parameters, bool markup = false);

    // The text at a reply path of the last reply; throws SoapFault when there is no such element.
    QString text(const QString& path);
    int childCount(const QString& path);

    // The markup of the whole listing reply element, to compare two listings.
    QString listing();

    AccountCredentials credentials = testCredentials();
    std::optional<QString> headerOverride;  // replaces the credentials header when set
    SoapClient soap;
    // The last reply envelope as it came over the wire, a fault's too (from the client's exchange
    // record; empty when no reply came).
    QString lastReply;

private:
    ServiceBaseUri m_base;
};
