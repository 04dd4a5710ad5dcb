#pragma once

#include "CampaignDetails.h"
#include "CampaignListModel.h"
#include "CampaignRequests.h"
#include "ServiceSettings.h"
#include "SoapClient.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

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
    ~Form1() override;

    // The account boxes' texts when the window opens: placeholders, which a sandbox can be started with
    // so that Connect is accepted at once.
    static AccountCredentials accountAtStart();

    // The status line: every write replaces the whole text.
    void setStatusText(const QString& text);
    QString statusText() const;

    // false enters the busy state (hourglass, "Querying web service...", the campaign list and the
    // three buttons disabled); true leaves it (the status line is kept). The control that has the focus
    // when the busy state begins has it again when it ends, unless the user has given it to another.
    // Entering twice and leaving once leaves it.
    void SetControlsEnabled(bool enabled);
    bool isBusy() const;

    // The command frame of the three buttons: busy state, `work`, its result text into the status
    // line, busy state left. A failure that `work` does not turn into a result text shows as
    // "Error: " and what failed.
    void runCommand(const std::function<QString()>& work);
    // The same frame for the campaign list's click: no result text is written on success.
    void runInBusyState(const std::function<void()>& work);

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
    QLabel* m_statusText;  // the status bar's one text, which no status tip or message can clear
    QPointer<QWidget> m_focusBeforeBusy;
};
