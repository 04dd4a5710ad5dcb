#pragma once

#include "CampaignDetails.h"
#include "CampaignListModel.h"
#include "CampaignRequests.h"
#include "ServiceSettings.h"
#include "SoapClient.h"

#include <QWidget>

#include <optional>

class CommandFrame;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTreeView;
class QTreeWidget;

// The program's one window. It lays out its controls (object names as their member names), runs the
// start-up, owns the SOAP component, and runs the four commands: Connect, a click in the campaign list,
// Update and Add New. Each command reads the controls when it starts, calls its campaign procedure
// (campaigns/) and shows what comes back; every command runs in the busy state, the three buttons' in
// the command frame, which writes their result text into the status line.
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

    // What the status line reads now.
    QString statusText() const;
    // A command is running: the busy state of the command frame.
    bool isBusy() const;

signals:
    // After each Connect, once its rows are on show or it failed.
    void listingDone();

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

    SoapClient SOAP1;
    ServiceBaseUri m_serviceBaseUri;

    QLabel* Label8;
    QGroupBox* Frame1;
    QLabel* Label1;
    QLineEdit* txtEmail;
    QLabel* Label3;
    QLineEdit* txtPassword;
    QLabel* Label5;
    QLineEdit* txtToken;
    QLabel* Label2;
    QLineEdit* txtClientEmail;
    QPushButton* cmdGetAll;

    QTreeView* lvwCampaigns;
    CampaignListModel* campaignRows;  // the model behind lvwCampaigns

    QGroupBox* frCampaignInfo;
    QLabel* Label4;
    QLineEdit* txtName;
    QLabel* Label6;
    QComboBox* cboStatus;
    QLabel* Label7;
    QLineEdit* txtStartDate;
    QLabel* Label9;
    QLineEdit* txtEndDate;
    QLabel* Label10;
    QLineEdit* txtDailyBudget;
    QLabel* Label11;
    QLineEdit* txtLanguage;
    QLabel* Label12;
    QLineEdit* txtGeo;
    QLabel* Label13;
    QCheckBox* cbOptimized;
    QTreeWidget* lvwStats;  // six rows "Avg Position" ... "Cost"; values in column 1
    QPushButton* cmdUpdateCampaign;
    QPushButton* cmdAddNew;

    QStatusBar* StatusBar1;
    CommandFrame* m_commands;  // the status line, the busy state and the command frame
};
