#pragma once

#include "Form1.h"
#include "WindowState.h"

#include <QList>
#include <QSslCertificate>
#include <QStringList>

#include <optional>

class QPushButton;

// The window pointed at a service on loopback (its CA trusted) and shown offscreen, so that tests press
// its buttons and click its list as a user would, finding its controls by name (WindowState.h).
class WindowDriver {
public:
    WindowDriver(const ServiceBaseUri& serviceBaseUri, const QList<QSslCertificate>& caCertificates);

    Form1 form;

    // Rows into the campaign list without a listing; each row is eight texts in column order.
    void showRows(const QList<QStringList>& rows);
    void select(int row);
    // A mouse click on the list's row, so that the list's own clicked signal fires.
    void click(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void press(QPushButton* button);

    // The campaign list's selected row, if any.
    std::optional<CampaignRow> selectedRow() const;

    // What the details frame shows: caption, the seven fields (the status as its index and text), the
    // flag, and the six statistics values.
    QStringList detailsOnShow() const;
    // The six values of the statistics list, in row order.
    QStringList statisticsOnShow() const;
    QList<QStringList> listedRows() const;
    // Not busy: default pointer, the list and the three buttons enabled.
    bool isIdle() const;
};

CampaignRow campaignRow(const QStringList& texts);

// "Error: " followed by a fault text that holds `part`.
bool isErrorText(const QString& status, const QString& part = QString());
