#pragma once

#include "CampaignDetails.h"
#include "CampaignListModel.h"
#include "CampaignRequests.h"
#include "ServiceSettings.h"
#include "SoapClient.h"

#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class CommandFrame;
class ExchangesWindow;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QTreeView;
class QTreeWidget;

// The program's one window. It is made of the controls its layout gives (Form1Layout.h, object names as
// there), runs the start-up, owns the SOAP component, and runs the four commands: Connect, a click in the
// campaign list, Update and Add New. Each command reads the controls when it starts, calls its campaign
// procedure (campaigns/) and shows what comes back; every command runs in the busy state, the three
// buttons' in the command frame (CommandFrame.h), which writes their result text into the status line.
//
// Beside it, the "SOAP Exchanges" window (ExchangesWindow.h) lists what the component sent and received:
// F12, or "Show SOAP Exchanges..." in the status line's context menu, opens it.
//
//   ServiceSettings settings;
//   settings.serviceBaseUri = ServiceBaseUri(QStringLiteral("https://127.0.0.1:8443/api/adwords/v4"));
//   Form1 window(settings);
//   window.show();
class Form1 : public QWidget {
    Q_OBJECT
public:
    // The SOAP component is configured with `settings` for the window's life.
    explicit Form1(const ServiceSettings& settings, QWidget* parent = nullptr);
    ~Form1() override;

    // The account boxes' texts when the window opens: placeholders, which a sandbox can be started with
    // so that Connect is accepted at once.
    static AccountCredentials accountAtStart();

    // What the status line reads now.
    QString statusText() const;
    // A command is running: the busy state of the command frame.
    bool isBusy() const;

public slots:
    // Opens the exchanges window, or brings it to the front.
    void showExchanges();

signals:
    // After each Connect, once its rows are on show or it failed.
    void listingDone();
    // The SOAP component's records of each exchange (SoapClient.h), masked.
    void exchangeStarted(const SoapExchange& exchange);
    void exchangeFinished(const SoapExchange& exchange);

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void cmdGetAllClicked();
    void lvwCampaignsClicked();
    void cmdUpdateCampaignClicked();
    void cmdAddNewClicked();

private:
    // The account boxes as they read now.
    AccountCredentials accountCredentials() const;
    // What every campaign procedure sets its request up with; the credentials read at each request.
    CampaignRequests campaignRequests();
    // The campaign list's selected row, if any.
    std::optional<CampaignRow> selectedCampaign() const;
    void showSettings(const CampaignRow& row);
    void showQueriedValues(const CampaignDetails& details);
    // The exchanges window, following SOAP1, and the ways to open it.
    void setUpExchangesWindow();

    SoapClient SOAP1;
    ServiceBaseUri m_serviceBaseUri;

    // The controls that the commands read and write; the others are the layout's alone.
    QLineEdit* txtEmail;
    QLineEdit* txtPassword;
    QLineEdit* txtToken;
    QLineEdit* txtClientEmail;
    QTreeView* lvwCampaigns;
    CampaignListModel* campaignRows;  // the model behind lvwCampaigns
    QGroupBox* frCampaignInfo;
    std::array<QWidget*, CampaignRow::FieldCount> m_detailBoxes;  // by the field each shows (Form1Layout.h)
    QCheckBox* cbOptimized;
    QTreeWidget* lvwStats;     // six rows "Avg Position" ... "Cost"; values in column 1
    CommandFrame* m_commands;  // the status line, the busy state and the command frame
    // A window of its own, no child of this one: the window's controls are all and only its children.
    std::unique_ptr<ExchangesWindow> m_exchanges;
};
