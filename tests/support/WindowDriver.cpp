/*
 * Drives a real Form1 for tests: it puts rows in, sends selections and mouse clicks, and reads
 * back what the controls hold. Controls are looked up by object name on every call, so a renamed
 * control shows up as an exception. The readers return plain string lists, which a test can take
 * before and after a command and compare whole.
 */
#include "WindowDriver.h"

#include "RowTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include <stdexcept>
#include <utility>

namespace {

// Makes the settings in one expression, as the form needs them in the initialiser list. Settings
// not named here keep their defaults.
ServiceSettings settingsFor(const ServiceBaseUri& serviceBaseUri,
                            const QList<QSslCertificate>& caCertificates)
{
    ServiceSettings settings;
    settings.serviceBaseUri = serviceBaseUri;
    settings.caCertificates = caCertificates;
    return settings;
}

}  // namespace

WindowDriver::WindowDriver(const ServiceBaseUri& serviceBaseUri, const QList<QSslCertificate>& caCertificates)
    : form(settingsFor(serviceBaseUri, caCertificates))
{
    form.show();
    // Clicks need a window that is really up, so the constructor fails here rather than leave
    // later clicks to go astray.
    if (!QTest::qWaitForWindowExposed(&form)) {
        throw std::runtime_error("the window was not shown");
    }
}

void WindowDriver::showRows(const QList<QStringList>& rows)
{
    QVector<CampaignRow> campaigns;
    for (const QStringList& row : rows) {
        campaigns.append(campaignRow(row));
    }
    campaignList(form).appendRows(std::move(campaigns));
}

void WindowDriver::select(int row)
{
    // Changes the selection model directly, so the list's clicked signal does not fire; use
    // click() for that. The flags replace any earlier selection and take the whole row, which
    // selectedRows() requires before it reports one.
    control<QTreeView>(form, "lvwCampaigns")
        ->selectionModel()
        ->select(campaignList(form).index(row, 0),
                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void WindowDriver::click(int row, Qt::KeyboardModifiers modifiers)
{
    const QRect rect = control<QTreeView>(form, "lvwCampaigns")->visualRect(campaignList(form).index(row, 0));
    // A row number outside the model has an invalid index and so an empty rectangle, which is
    // refused here.
    if (!rect.isValid()) {
        throw std::runtime_error("the row is not on show");
    }
    // The rectangle is in viewport coordinates, so the click goes to the viewport and not to the
    // view around it.
    QTest::mouseClick(control<QTreeView>(form, "lvwCampaigns")->viewport(), Qt::LeftButton, modifiers,
                      rect.center());
}

void WindowDriver::press(QPushButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

std::optional<CampaignRow> WindowDriver::selectedRow() const
{
    const QModelIndexList selected =
        control<QTreeView>(form, "lvwCampaigns")->selectionModel()->selectedRows();
    if (selected.isEmpty()) {
        return std::nullopt;
    }
    // With several rows selected, only the first one reported is given.
    return campaignList(form).campaign(selected.first().row());
}

QStringList WindowDriver::detailsOnShow() const
{
    // Ten entries, followed by one for each statistics row. The order is fixed, since tests
    // compare the list as a whole. The status gives two entries, so an index and a text that
    // disagree show up.
    const QStringList shown{control<QGroupBox>(form, "frCampaignInfo")->title(),
                            control<QLineEdit>(form, "txtName")->text(),
                            QString::number(control<QComboBox>(form, "cboStatus")->currentIndex()),
                            control<QComboBox>(form, "cboStatus")->currentText(),
                            control<QLineEdit>(form, "txtStartDate")->text(),
                            control<QLineEdit>(form, "txtEndDate")->text(),
                            control<QLineEdit>(form, "txtDailyBudget")->text(),
                            control<QLineEdit>(form, "txtLanguage")->text(),
                            control<QLineEdit>(form, "txtGeo")->text(),
                            control<QCheckBox>(form, "cbOptimized")->isChecked() ? QStringLiteral("ticked")
                                                                                 : QStringLiteral("cleared")};
    return shown + statisticsOnShow();
}

QStringList WindowDriver::statisticsOnShow() const
{
    QStringList values;
    for (int row = 0; row < control<QTreeWidget>(form, "lvwStats")->topLevelItemCount(); ++row) {
        // The values stand in the second column.
        values << control<QTreeWidget>(form, "lvwStats")->topLevelItem(row)->text(1);
    }
    return values;
}

QList<QStringList> WindowDriver::listedRows() const
{
    QList<QStringList> rows;
    for (int row = 0; row < campaignList(form).count(); ++row) {
        rows << rowTexts(campaignList(form).campaign(row));
    }
    return rows;
}

bool WindowDriver::isIdle() const
{
    // A wait pointer counts whether it is the form's own cursor or the one showsWaitPointer()
    // sees. All conditions must hold, so a command that clears its busy flag but leaves a control
    // disabled is not idle.
    const bool waitPointer = form.cursor().shape() == Qt::WaitCursor || showsWaitPointer();
    return !form.isBusy() && !waitPointer && commandControlsEnabled(form);
}

CampaignRow campaignRow(const QStringList& texts)
{
    // Checked first because std::copy writes as many texts as it is given, whatever room the row
    // has.
    if (texts.size() != CampaignRow::FieldCount) {
        throw std::invalid_argument("a campaign row has eight texts");
    }
    CampaignRow::Texts row;
    std::copy(texts.begin(), texts.end(), row.begin());
    return CampaignRow(row);
}

bool isErrorText(const QString& status, const QString& part)
{
    const QString prefix = QStringLiteral("Error: ");
    // The size check refuses a bare prefix with no fault text after it. "Error: Too many
    // campaigns" passes for the part "Too many", but the same text without its prefix does not.
    return status.startsWith(prefix) && status.size() > prefix.size() && status.contains(part);
}
