#include "Form1.h"

#include "CampaignCreation.h"
#include "CampaignFields.h"
#include "CampaignListing.h"
#include "CampaignUpdate.h"
#include "CommandFrame.h"
#include "ExchangesWindow.h"
#include "Form1Layout.h"
#include "ResultText.h"
#include "TwipsScale.h"
#include "WindowFont.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTreeView>
#include <QTreeWidget>

#include <utility>

namespace {

const QString startUpStatus = QStringLiteral("Demo:  Consume Google AdWords services using Quillon");

constexpr int statsValueColumn = 1;

// A caption would take a single "&" of a campaign's name or id as an access key and hide it; doubled,
// it shows as the name reads.
QString captionText(QString text)
{
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

void showInBox(const CampaignField& field, const DetailBoxes& boxes, const QString& text)
{
    switch (field.box) {
    case DetailsBox::None:
        return;
    case DetailsBox::Text: {
        auto* box = static_cast<QLineEdit*>(boxes[field.field]);
        box->setText(text);
        // Shown from its start: a long targeting text would otherwise show only its end.
        box->setCursorPosition(0);
        return;
    }
    case DetailsBox::StatusChoice: {
        auto* choice = static_cast<QComboBox*>(boxes[field.field]);
        // A status that is none of the items leaves the drop-down showing no item.
        choice->setCurrentIndex(choice->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
        return;
    }
    }
}

QString boxText(const CampaignField& field, const DetailBoxes& boxes)
{
    switch (field.box) {
    case DetailsBox::None:
        break;
    case DetailsBox::Text:
        return static_cast<const QLineEdit*>(boxes[field.field])->text();
    case DetailsBox::StatusChoice:
        return static_cast<const QComboBox*>(boxes[field.field])->currentText();
    }
    return {};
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

    const TwipsScale twips = TwipsScale::forScreen(QGuiApplication::primaryScreen());
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Google AdWords API Demo"));
    // The icon of the desktop entry, from the icon theme once installed.
    setWindowIcon(
        QIcon::fromTheme(QStringLiteral("adwords-demo"), QIcon(QStringLiteral(":/adwords-demo.svg"))));
    setFixedSize(twips.x(8895), twips.y(8760));

    layOutForm1(*this, twips);
    txtEmail = laidOut<QLineEdit>(*this, "txtEmail");
    txtPassword = laidOut<QLineEdit>(*this, "txtPassword");
    txtToken = laidOut<QLineEdit>(*this, "txtToken");
    txtClientEmail = laidOut<QLineEdit>(*this, "txtClientEmail");
    lvwCampaigns = laidOut<QTreeView>(*this, "lvwCampaigns");
    campaignRows = laidOut<CampaignListModel>(*this, "campaignRows");
    frCampaignInfo = laidOut<QGroupBox>(*this, "frCampaignInfo");
    m_detailBoxes = detailBoxes(*this);
    cbOptimized = laidOut<QCheckBox>(*this, "cbOptimized");
    lvwStats = laidOut<QTreeWidget>(*this, "lvwStats");

    // Closing keys, which close the window as its close button does, also in the middle of an exchange.
    new QShortcut(QKeySequence::Quit, this, this, &QWidget::close);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this, this, &QWidget::close);

    // The four commands, each control joining the busy state in the order it disables them.
    m_commands = new CommandFrame(*this, *laidOut<QStatusBar>(*this, "StatusBar1"));
    m_commands->addCommandControl(lvwCampaigns);
    connect(lvwCampaigns, &QTreeView::clicked, this, &Form1::lvwCampaignsClicked);
    const std::pair<const char*, void (Form1::*)()> buttons[] = {
        {"cmdGetAll", &Form1::cmdGetAllClicked},
        {"cmdUpdateCampaign", &Form1::cmdUpdateCampaignClicked},
        {"cmdAddNew", &Form1::cmdAddNewClicked},
    };
    for (const auto& [name, clicked] : buttons) {
        auto* const button = laidOut<QPushButton>(*this, name);
        m_commands->addCommandControl(button);
        connect(button, &QPushButton::clicked, this, clicked);
    }

    // Start-up.
    m_commands->setStatusText(startUpStatus);
    for (const char* field :
         {"Avg Position", "Impressions", "Clicks", "Conversions", "Conversion Rate", "Cost"}) {
        lvwStats->addTopLevelItem(new QTreeWidgetItem(QStringList{QLatin1String(field), QString()}));
    }
    // Chosen once every caption stands in its box, so that each fits whatever faces are installed.
    setFont(windowFont(*this));
    setUpExchangesWindow();
}

void Form1::setUpExchangesWindow()
{
    m_exchanges = std::make_unique<ExchangesWindow>();
    m_exchanges->follow(SOAP1);
    connect(&SOAP1, &SoapClient::exchangeStarted, this, &Form1::exchangeStarted);
    connect(&SOAP1, &SoapClient::exchangeFinished, this, &Form1::exchangeFinished);
    // The status line's context menu holds the action; its key works anywhere in the window.
    auto* const statusText = laidOut<QWidget>(*this, "StatusBar1Text");
    auto* showAction = new QAction(QStringLiteral("Show SOAP Exchanges\u2026"), statusText);
    showAction->setShortcut(Qt::Key_F12);
    showAction->setShortcutContext(Qt::WindowShortcut);
    connect(showAction, &QAction::triggered, this, &Form1::showExchanges);
    statusText->addAction(showAction);
    statusText->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void Form1::showExchanges()
{
    m_exchanges->showAndRaise();
}

// Here, where the exchanges window's class is known.
Form1::~Form1() = default;

AccountCredentials Form1::accountAtStart()
{
    return {initialText("txtEmail"), initialText("txtClientEmail"), initialText("txtPassword"),
            initialText("txtToken")};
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

QString Form1::statusText() const
{
    return m_commands->statusText();
}

bool Form1::isBusy() const
{
    return m_commands->isBusy();
}

void Form1::cmdGetAllClicked()
{
    m_commands->runCommand([this] {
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
    m_commands->runInBusyState([this, &row] {
        showSettings(*row);
        // Until this campaign's answers are in, the flag and the statistics show nothing, so that a failed
        // query never leaves the previous campaign's values on show as if they were this one's.
        showQueriedValues(CampaignDetails());
        const CampaignDetails details = queryCampaignDetails(campaignRequests(), (*row)[CampaignRow::Id]);
        showQueriedValues(details);
        // A click writes no result text; a failure ends it as any command's does.
        if (!details.failureText.isEmpty()) {
            m_commands->setStatusText(details.failureText);
        }
    });
}

void Form1::cmdUpdateCampaignClicked()
{
    m_commands->runCommand([this] {
        const std::optional<CampaignRow> selected = selectedCampaign();
        if (!selected) {
            return errorText(QStringLiteral("No campaign is selected."));
        }
        CampaignRow::Texts campaign;
        for (const CampaignField& field : campaignFields) {
            campaign[field.field] =
                field.box == DetailsBox::None ? (*selected)[field.field] : boxText(field, m_detailBoxes);
        }
        return updateCampaign(campaignRequests(), campaignUpdateFragment(campaign));
    });
}

void Form1::cmdAddNewClicked()
{
    m_commands->runCommand(
        [this] { return addCampaign(campaignRequests(), QString::fromLatin1(testCampaignFragment)); });
}

void Form1::showSettings(const CampaignRow& row)
{
    frCampaignInfo->setTitle(QStringLiteral("Campaign Info && Status for ")
                             + captionText(row[CampaignRow::Name]) + QStringLiteral(" campaign (#")
                             + captionText(row[CampaignRow::Id]) + QStringLiteral(")"));
    for (const CampaignField& field : campaignFields) {
        showInBox(field, m_detailBoxes, row[field.field]);
    }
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
