#pragma once

#include "Form1.h"
#include "ReceivedCall.h"
#include "TestHttpsServer.h"

#include <QStringList>

#include <string>

class QPushButton;

// The window against a TestHttpsServer on loopback (its CA trusted), shown offscreen with its commands
// wired, so that tests press its buttons and click its list as a user would and read the requests as
// the server received them.
class CampaignTestWindow {
public:
    CampaignTestWindow();

    TestHttpsServer server;
    Form1 form;

    // Canned replies, answered in the order queued.
    void replyWith(const std::string& bodyContent);  // a SOAP envelope around `bodyContent`
    void replyWithFault(const std::string& faultstring);
    void replyWithStatus(int httpStatus, const std::string& body);

    // Rows into the campaign list without a listing; each row is eight texts in column order.
    void showRows(const QList<QStringList>& rows);
    void select(int row);
    // A mouse click on the list's row, so that the list's own clicked signal fires.
    void click(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void press(QPushButton* button);

    int requestCount() const;
    ReceivedCall request(int index) const;
    std::string requestBody(int index) const;

    // What the details frame shows: caption, the seven fields (the status as its index and text), the
    // flag, and the six statistics values.
    QStringList detailsOnShow() const;
    QList<QStringList> listedRows() const;
    // Not busy: default pointer, the list and the three buttons enabled.
    bool isIdle() const;
};

CampaignRow campaignRow(const QStringList& texts);

// "Error: " followed by a fault text that holds `part`.
bool isErrorText(const QString& status, const QString& part = QString());
