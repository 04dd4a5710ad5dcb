#include "Form1.h"

#include "CampaignCreation.h"
#include "CampaignListing.h"
#include "CampaignUpdate.h"
#include "CommandButton.h"
#include "HighlightCaptionFrame.h"
#include "KeyboardClickView.h"
#include "ResultText.h"
#include "StatusLine.h"
#include "TextBox.h"
#include "TwipsScale.h"
#include "WindowFont.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTreeView>
#include <QTreeWidget>

#include <algorithm>
#include <utility>

namespace {

const QString startUpStatus = QStringLiteral("Demo:  Consume Google AdWords services using Quillon");
const QString busyStatus = QStringLiteral("Querying web service...");

// The campaign list's column widths in twips; the last five columns hold data but are not shown.
constexpr int campaignColumnWidths[] = {1501, 5440, 1440, 0, 0, 0, 0, 0};
constexpr int statsColumnWidths[] = {1440, 2200};
constexpr int statsValueColumn = 1;

template <class Control> Control* place(Control* control, const char* name, const QRect& geometry)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(geometry);
    return control;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
              Qt::Alignment horizontal = Qt::AlignRight)
{
    auto* label = place(new QLabel(text, parent), name, geometry);
    label->setAlignment(horizontal | Qt::AlignTop);
    return label;
}

QLineEdit* textBox(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* box = new TextBox(parent);
    box->setText(text);
    return place(box, name, geometry);
}

QLineEdit* secretBox(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    QLineEdit* box = textBox(parent, name, text, geometry);
    box->setEchoMode(QLineEdit::Password);
    return box;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& geometry)
{
    return place(new CommandButton(caption, parent), name, geometry);
}

// A report view: whole rows selected one at a time, no tree decoration, columns of fixed widths that
// the user cannot move.
void setUpReportView(QTreeView* view, const TwipsScale& twips, const int* columnWidths, int columnCount)
{
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QHeaderView* header = view->header();
    header->setSectionsMovable(false);
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(0);
    for (int column = 0; column < columnCount; ++column) {
        header->resizeSection(column, twips.x(columnWidths[column]));
    }
}

// A caption would take a single "&" of a campaign's name or id as an access key and hide it; doubled,
// it shows as the name reads.
QString captionText(QString text)
{
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

// Shown from its start: a long targeting text would otherwise show only its end.
void showText(QLineEdit* box, const QString& text)
{
    box->setText(text);
    box->setCursorPosition(0);
}

}  // namespace

Form1::Form1(const ServiceSettings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , SOAP1(this)
    , m_serviceBaseUri(settings.serviceBaseUri)
{
    // Named as the window's controls are, though it takes no place in the layout.
    SOAP1.setObjectName(QStringLiteral("SOAP1"));
    SOAP1.addCaCertificates(settings.caCertificates);
    SOAP1.setUntrustedCertificateHint(settings.untrustedCertificateHint);
    SOAP1.setTraceSink(settings.traceSink);

    const TwipsScale twips = TwipsScale::forScreen(QGuiApplication::primaryScreen());
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Google AdWords API Demo"));
    // The icon of the desktop entry, from the icon theme once installed.
    setWindowIcon(
        QIcon::fromTheme(QStringLiteral("adwords-demo"), QIcon(QStringLiteral(":/adwords-demo.svg"))));
    setFixedSize(twips.x(8895), twips.y(8760));

    Label8 =
        label(this, "Label8",
              QStringLiteral("This demo shows how simply the Quillon SSL SOAP component works with the "
                             "campaign services of the Google AdWords API. The Quillon SSL SOAP component "
                             "must be installed for the demo to work."),
              twips.rect(120, 120, 6735, 615), Qt::AlignLeft);
    Label8->setWordWrap(true);
    Label8->setForegroundRole(QPalette::Highlight);

    Frame1 = place(new QGroupBox(QStringLiteral("AdWords Account Information"), this), "Frame1",
                   twips.rect(120, 840, 8655, 1335));
    Label1 = label(Frame1, "Label1", QStringLiteral("Email:"), twips.rect(240, 405, 735, 195));
    const AccountCredentials atStart = accountAtStart();
    txtEmail = textBox(Frame1, "txtEmail", atStart.email, twips.rect(1080, 360, 2895, 285));
    Label3 = label(Frame1, "Label3", QStringLiteral("Password:"), twips.rect(240, 810, 735, 195));
    txtPassword = secretBox(Frame1, "txtPassword", atStart.password, twips.rect(1080, 765, 2895, 285));
    Label5 = label(Frame1, "Label5", QStringLiteral("Token:"), twips.rect(3960, 405, 735, 195));
    txtToken = secretBox(Frame1, "txtToken", atStart.token, twips.rect(4920, 360, 2175, 285));
    Label2 = label(Frame1, "Label2", QStringLiteral("Client Email:"), twips.rect(3960, 810, 735, 195));
    txtClientEmail = textBox(Frame1, "txtClientEmail", atStart.clientEmail, twips.rect(4920, 765, 2175, 285));
    cmdGetAll = button(Frame1, "cmdGetAll", QStringLiteral("Connect"), twips.rect(7320, 705, 1215, 405));

    lvwCampaigns = place(new KeyboardClickView(this), "lvwCampaigns", twips.rect(120, 2280, 8655, 2535));
    lvwCampaigns->setAccessibleName(QStringLiteral("Campaigns"));
    campaignRows = new CampaignListModel(lvwCampaigns);
    lvwCampaigns->setModel(campaignRows);
    setUpReportView(lvwCampaigns, twips, campaignColumnWidths, std::size(campaignColumnWidths));
    // Both lists draw their items in the window-text colour, on the window background and the button face.
    lvwCampaigns->viewport()->setBackgroundRole(QPalette::Base);

    frCampaignInfo = place(new HighlightCaptionFrame(QStringLiteral("Campaign Info && Stats"), this),
                           "frCampaignInfo", twips.rect(120, 4920, 8655, 3375));
    Label4 = label(frCampaignInfo, "Label4", QStringLiteral("Name:"), twips.rect(480, 375, 1215, 255));
    txtName = textBox(frCampaignInfo, "txtName", QString(), twips.rect(1800, 360, 2655, 285));
    Label6 = label(frCampaignInfo, "Label6", QStringLiteral("Status:"), twips.rect(480, 765, 1215, 255));
    cboStatus = place(new QComboBox(frCampaignInfo), "cboStatus", twips.rect(1800, 735, 2655, 315));
    cboStatus->setEditable(false);
    cboStatus->addItems({QStringLiteral("Active"), QStringLiteral("Pending"), QStringLiteral("Ended"),
                         QStringLiteral("Paused"), QStringLiteral("Deleted"), QStringLiteral("Suspended")});
    cboStatus->setCurrentIndex(-1);
    Label7 = label(frCampaignInfo, "Label7", QStringLiteral("Start Date:"), twips.rect(480, 1155, 1215, 255));
    txtStartDate = textBox(frCampaignInfo, "txtStartDate", QString(), twips.rect(1800, 1140, 2655, 285));
    Label9 = label(frCampaignInfo, "Label9", QStringLiteral("End Date:"), twips.rect(480, 1530, 1215, 255));
    txtEndDate = textBox(frCampaignInfo, "txtEndDate", QString(), twips.rect(1800, 1515, 2655, 285));
    Label10 =
        label(frCampaignInfo, "Label10", QStringLiteral("Daily Budget:"), twips.rect(480, 1905, 1215, 255));
    txtDailyBudget = textBox(frCampaignInfo, "txtDailyBudget", QString(), twips.rect(1800, 1890, 2655, 285));
    Label11 = label(frCampaignInfo, "Label11", QStringLiteral("Language Targetting:"),
                    twips.rect(120, 2280, 1575, 255));
    txtLanguage = textBox(frCampaignInfo, "txtLanguage", QString(), twips.rect(1800, 2265, 2655, 285));
    Label12 =
        label(frCampaignInfo, "Label12", QStringLiteral("Geo Targetting:"), twips.rect(480, 2655, 1215, 255));
    txtGeo = textBox(frCampaignInfo, "txtGeo", QString(), twips.rect(1800, 2640, 2655, 285));
    Label13 = label(frCampaignInfo, "Label13", QStringLiteral("Optimized Ad Serving"),
                    twips.rect(120, 3000, 1575, 255));
    // It shows a flag that only the service sets.
    cbOptimized = place(new QCheckBox(frCampaignInfo), "cbOptimized", twips.rect(1800, 3000, 615, 255));
    cbOptimized->setEnabled(false);

    lvwStats = place(new QTreeWidget(frCampaignInfo), "lvwStats", twips.rect(4560, 360, 3975, 1695));
    lvwStats->setAccessibleName(QStringLiteral("Statistics"));
    lvwStats->setHeaderLabels({QStringLiteral("Field"), QStringLiteral("Value")});
    setUpReportView(lvwStats, twips, statsColumnWidths, std::size(statsColumnWidths));
    lvwStats->viewport()->setBackgroundRole(QPalette::Button);

    cmdUpdateCampaign = button(frCampaignInfo, "cmdUpdateCampaign", QStringLiteral("Update"),
                               twips.rect(6000, 2280, 1215, 405));
    cmdAddNew =
        button(frCampaignInfo, "cmdAddNew", QStringLiteral("Add New"), twips.rect(6000, 2760, 1215, 375));

    StatusBar1 = place(new QStatusBar(this), "StatusBar1", twips.rect(0, 8385, 8895, 375));
    StatusBar1->setSizeGripEnabled(false);
    // A permanent widget: temporary messages and status tips never cover or clear it.
    m_statusText = new StatusLine(StatusBar1);
    m_statusText->setObjectName(QStringLiteral("StatusBar1Text"));
    StatusBar1->addPermanentWidget(m_statusText, 1);

    const std::pair<QLabel*, QWidget*> buddies[] = {
        {Label1, txtEmail},        {Label3, txtPassword},  {Label5, txtToken},     {Label2, txtClientEmail},
        {Label4, txtName},         {Label6, cboStatus},    {Label7, txtStartDate}, {Label9, txtEndDate},
        {Label10, txtDailyBudget}, {Label11, txtLanguage}, {Label12, txtGeo},      {Label13, cbOptimized},
    };
    for (const auto& [caption, control] : buddies) {
        caption->setBuddy(control);
    }
    // A pixel (at 96 dpi) kept free at either end of every caption, so that none touches its box's edge
    // whatever the font: the font is chosen for the room inside.
    for (QLabel* caption : findChildren<QLabel*>()) {
        if (caption != m_statusText) {
            caption->setContentsMargins(twips.x(15), 0, twips.x(15), 0);
        }
    }

    QWidget* const focusOrder[] = {
        txtToken, txtPassword, txtClientEmail, txtEmail,          lvwCampaigns,   cmdGetAll,
        txtName,  cboStatus,   txtEndDate,     txtStartDate,      txtDailyBudget, txtLanguage,
        txtGeo,   lvwStats,    cbOptimized,    cmdUpdateCampaign, cmdAddNew,
    };
    for (std::size_t i = 1; i < std::size(focusOrder); ++i) {
        setTabOrder(focusOrder[i - 1], focusOrder[i]);
    }
    txtToken->setFocus();

    // Closing keys, which close the window as its close button does, also in the middle of an exchange.
    new QShortcut(QKeySequence::Quit, this, this, &QWidget::close);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this, this, &QWidget::close);

    // Start-up.
    setStatusText(startUpStatus);
    for (const char* field :
         {"Avg Position", "Impressions", "Clicks", "Conversions", "Conversion Rate", "Cost"}) {
        lvwStats->addTopLevelItem(new QTreeWidgetItem(QStringList{QLatin1String(field), QString()}));
    }
    // Chosen once every caption stands in its box, so that each fits whatever faces are installed.
    setFont(windowFont(*this));

    connect(cmdGetAll, &QPushButton::clicked, this, &Form1::cmdGetAllClicked);
    connect(lvwCampaigns, &QTreeView::clicked, this, &Form1::lvwCampaignsClicked);
    connect(cmdUpdateCampaign, &QPushButton::clicked, this, &Form1::cmdUpdateCampaignClicked);
    connect(cmdAddNew, &QPushButton::clicked, this, &Form1::cmdAddNewClicked);
}

Form1::~Form1()
{
    if (isBusy()) {
        QGuiApplication::restoreOverrideCursor();
    }
}

AccountCredentials Form1::accountAtStart()
{
    return {QStringLiteral("youremail"), QStringLiteral("clientemail"), QStringLiteral("yourpassword"),
            QStringLiteral("YOUR_DEVELOPER_TOKEN")};
}

AccountCredentials Form1::accountCredentials() const
{
    return {txtEmail->text(), txtClientEmail->text(), txtPassword->text(), txtToken->text()};
}

CampaignRequests Form1::campaignRequests()
{
    return {SOAP1, m_serviceBaseUri, [this] { return accountCredentials(); }};
}

std::optional<CampaignRow> Form1::selectedCampaign() const
{
    const QModelIndexList selected = lvwCampaigns->selectionModel()->selectedRows();
    if (selected.isEmpty()) {
        return std::nullopt;
    }
    return campaignRows->campaign(selected.first().row());
}

void Form1::setStatusText(const QString& text)
{
    m_statusText->setText(text);
    // A screen reader names the bar by what it says.
    StatusBar1->setAccessibleName(text);
}

QString Form1::statusText() const
{
    return m_statusText->text();
}

void Form1::SetControlsEnabled(bool enabled)
{
    QWidget* const commandControls[] = {lvwCampaigns, cmdGetAll, cmdUpdateCampaign, cmdAddNew};
    const bool wasBusy = isBusy();
    // The pointer is set for the whole application, so that it is the hourglass over every control, text
    // boxes included. It is set and restored in pairs, so that it never stays behind.
    if (!enabled) {
        if (!wasBusy) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            // A disabled control passes its focus on to the next one in the focus order, a text box that
            // would select all its text for the next keystroke to overwrite. The window itself holds the
            // focus meanwhile, and gives it back when the command ends.
            m_focusBeforeBusy = focusWidget();
            if (std::find(std::begin(commandControls), std::end(commandControls), focusWidget())
                != std::end(commandControls)) {
                setFocus(Qt::OtherFocusReason);
            }
        }
        setStatusText(busyStatus);
    } else if (wasBusy) {
        QGuiApplication::restoreOverrideCursor();
    }
    for (QWidget* control : commandControls) {
        control->setEnabled(enabled);
    }
    // Unless the user has put the focus elsewhere meanwhile.
    if (enabled && wasBusy && m_focusBeforeBusy && (!focusWidget() || focusWidget() == this)) {
        m_focusBeforeBusy->setFocus(Qt::OtherFocusReason);
    }
}

bool Form1::isBusy() const
{
    return !cmdGetAll->isEnabled();
}

void Form1::runCommand(const std::function<QString()>& work)
{
    runInBusyState([this, &work] { setStatusText(work()); });
}

void Form1::runInBusyState(const std::function<void()>& work)
{
    SetControlsEnabled(false);
    // Whatever the command does not turn into a result text itself still ends here, in the status line.
    try {
        work();
    } catch (const std::exception& failure) {
        setStatusText(errorText(QString::fromUtf8(failure.what())));
    } catch (...) {
        setStatusText(errorText(QStringLiteral("an unexpected failure")));
    }
    SetControlsEnabled(true);
}

void Form1::cmdGetAllClicked()
{
    runCommand([this] {
        campaignRows->clear();
        CampaignListing listing = ShowAdWordsCampaigns(campaignRequests());
        // One batch instead of a row at a time: nothing repaints while the rows are read, so the list looks
        // the same, and the view does its work once. The rows read before a failure stay, unsorted.
        campaignRows->appendRows(std::move(listing.rows));
        if (listing.complete) {
            campaignRows->sortByStatus();
        }
        return listing.resultText;
    });
    emit listingDone();
}

void Form1::lvwCampaignsClicked()
{
    // A click that leaves no row selected has no campaign to show: nothing is sent or changed.
    const std::optional<CampaignRow> row = selectedCampaign();
    if (!row) {
        return;
    }
    runInBusyState([this, &row] {
        showSettings(*row);
        // Until this campaign's answers are in, the flag and the statistics show nothing, so that a failed
        // query never leaves the previous campaign's values on show as if they were this one's.
        showQueriedValues(CampaignDetails());
        const CampaignDetails details = queryCampaignDetails(campaignRequests(), (*row)[CampaignRow::Id]);
        showQueriedValues(details);
        // A click writes no result text; a failure ends it as any command's does.
        if (!details.failureText.isEmpty()) {
            setStatusText(details.failureText);
        }
    });
}

void Form1::cmdUpdateCampaignClicked()
{
    runCommand([this] {
        const std::optional<CampaignRow> selected = selectedCampaign();
        if (!selected) {
            return errorText(QStringLiteral("No campaign is selected."));
        }
        CampaignRow::Texts campaign;
        campaign[CampaignRow::Id] = (*selected)[CampaignRow::Id];
        campaign[CampaignRow::Name] = txtName->text();
        campaign[CampaignRow::Status] = cboStatus->currentText();
        campaign[CampaignRow::StartDay] = txtStartDate->text();
        campaign[CampaignRow::EndDay] = txtEndDate->text();
        campaign[CampaignRow::DailyBudget] = txtDailyBudget->text();
        campaign[CampaignRow::LanguageTargeting] = txtLanguage->text();
        campaign[CampaignRow::GeoTargeting] = txtGeo->text();
        return updateCampaign(campaignRequests(), campaignUpdateFragment(campaign));
    });
}

void Form1::cmdAddNewClicked()
{
    runCommand([this] { return addCampaign(campaignRequests(), QString::fromLatin1(testCampaignFragment)); });
}

void Form1::showSettings(const CampaignRow& row)
{
    frCampaignInfo->setTitle(QStringLiteral("Campaign Info && Status for ")
                             + captionText(row[CampaignRow::Name]) + QStringLiteral(" campaign (#")
                             + captionText(row[CampaignRow::Id]) + QStringLiteral(")"));
    showText(txtName, row[CampaignRow::Name]);
    // A status that is none of the items leaves the drop-down showing no item.
    cboStatus->setCurrentIndex(
        cboStatus->findText(row[CampaignRow::Status], Qt::MatchExactly | Qt::MatchCaseSensitive));
    showText(txtStartDate, row[CampaignRow::StartDay]);
    showText(txtEndDate, row[CampaignRow::EndDay]);
    showText(txtDailyBudget, row[CampaignRow::DailyBudget]);
    showText(txtLanguage, row[CampaignRow::LanguageTargeting]);
    showText(txtGeo, row[CampaignRow::GeoTargeting]);
}

void Form1::showQueriedValues(const CampaignDetails& details)
{
    cbOptimized->setChecked(details.optimizeAdServing == 1);
    for (int row = 0; row < CampaignDetails::statisticCount; ++row) {
        lvwStats->topLevelItem(row)->setText(statsValueColumn, details.statistics[row]);
    }
}

void Form1::closeEvent(QCloseEvent* event)
{
    // Closing ends the program at once, also in the middle of an exchange: the exchange is cancelled,
    // the waiting command unwinds with that failure, and the event loops stop.
    SOAP1.abort();
    event->accept();
    QCoreApplication::quit();
}
