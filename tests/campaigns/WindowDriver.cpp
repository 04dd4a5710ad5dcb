/*
 * Fills, clicks and reads the campaign window for tests, which can then compare plain texts
 * instead of widgets. The constructor leaves a shown window with its commands connected, and the
 * clicking methods rely on that. Rows go in through the list's model, clicks go in as mouse
 * events, and the readers return texts in a fixed order.
 */
#include "WindowDriver.h"

#include "CampaignCommands.h"

#include <QApplication>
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

WindowDriver::WindowDriver(const ServiceBaseUri& serviceBaseUri, const QList<QSslCertificate>& caCertificates)
    : form(serviceBaseUri)
{
    form.SOAP1.addCaCertificates(caCertificates);
    connectCampaignCommands(form);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        throw std::runtime_error("the window was not shown");
    }
}

void WindowDriver::showRows(const QList<QStringList>& rows)
{
    // Every row is converted before the model is touched, so a row of the wrong length throws and
    // leaves the list unchanged.
    QVector<CampaignRow> campaigns;
    for (const QStringList& row : rows) {
        campaigns.append(campaignRow(row));
    }
    form.campaignRows->appendRows(std::move(campaigns));
}

void WindowDriver::select(int row)
{
    // Changes the selection without a mouse event; the index in column 0 stands for its whole row,
    // and other rows are deselected.
    form.lvwCampaigns->selectionModel()->select(
        form.campaignRows->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void WindowDriver::click(int row, Qt::KeyboardModifiers modifiers)
{
    // visualRect() answers in viewport coordinates, which is why the viewport gets the click; the
    // rectangle is invalid for a row that does not exist.
    const QRect rect = form.lvwCampaigns->visualRect(form.campaignRows->index(row, 0));
    if (!rect.isValid()) {
        throw std::runtime_error("the row is not on show");
    }
    QTest::mouseClick(form.lvwCampaigns->viewport(), Qt::LeftButton, modifiers, rect.center());
}

void WindowDriver::press(QPushButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

QStringList WindowDriver::detailsOnShow() const
{
    const QStringList shown{form.frCampaignInfo->title(),
                            form.txtName->text(),
                            QString::number(form.cboStatus->currentIndex()),
                            form.cboStatus->currentText(),
                            form.txtStartDate->text(),
                            form.txtEndDate->text(),
                            form.txtDailyBudget->text(),
                            form.txtLanguage->text(),
                            form.txtGeo->text(),
                            form.cbOptimized->isChecked() ? QStringLiteral("ticked")
                                                          : QStringLiteral("cleared")};
    return shown + statisticsOnShow();
}

QStringList WindowDriver::statisticsOnShow() const
{
    QStringList values;
    for (int row = 0; row < form.lvwStats->topLevelItemCount(); ++row) {
        values << form.lvwStats->topLevelItem(row)->text(1);
    }
    return values;
}

QList<QStringList> WindowDriver::listedRows() const
{
    QList<QStringList> rows;
    for (int row = 0; row < form.campaignRows->count(); ++row) {
        const CampaignRow::Texts texts = form.campaignRows->campaign(row).texts();
        rows << QStringList(texts.begin(), texts.end());
    }
    return rows;
}

bool WindowDriver::isIdle() const
{
    // The wait pointer can sit on the form or be an override for the whole application;
    // overrideCursor() is null when there is none.
    const bool waitPointer =
        form.cursor().shape() == Qt::WaitCursor
        || (QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor);
    return !form.isBusy() && !waitPointer && form.lvwCampaigns->isEnabled() && form.cmdGetAll->isEnabled()
           && form.cmdUpdateCampaign->isEnabled() && form.cmdAddNew->isEnabled();
}

CampaignRow campaignRow(const QStringList& texts)
{
    // Guards the copy below: a ninth text would be written past the end of the array, and with
    // seven the last field would stay empty.
    if (texts.size() != CampaignRow::FieldCount) {
        throw std::invalid_argument("a campaign row has eight texts");
    }
    CampaignRow::Texts row;
    std::copy(texts.begin(), texts.end(), row.begin());
    return CampaignRow(row);
}

bool isErrorText(const QString& status, const QString& part)
{
    // The prefix on its own does not count as an error text. The part is looked for in the whole
    // status, prefix included, and an empty part matches.
    const QString prefix = QStringLiteral("Error: ");
    return status.startsWith(prefix) && status.size() > prefix.size() && status.contains(part);
}
