#include "WindowState.h"

#include "Form1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QTreeWidget>

bool showsWaitPointer()
{
    const QCursor* pointer = QGuiApplication::overrideCursor();
    return pointer && pointer->shape() == Qt::WaitCursor;
}

QStringList untouchedControls(const Form1& form)
{
    QStringList states;
    for (const QWidget* control : form.findChildren<QWidget*>()) {
        // Qt's own inner widgets are named "qt_..."; those of the campaign list follow the list.
        if (control->objectName().isEmpty() || control->objectName().startsWith(QLatin1String("qt_"))
            || control == form.lvwCampaigns || form.lvwCampaigns->isAncestorOf(control)
            || control == form.cmdGetAll || control == form.cmdUpdateCampaign || control == form.cmdAddNew) {
            continue;
        }
        QString state = control->objectName() + (control->isEnabled() ? " enabled" : " disabled");
        if (const auto* box = qobject_cast<const QLineEdit*>(control)) {
            state += " " + box->text();
        } else if (const auto* choice = qobject_cast<const QComboBox*>(control)) {
            state += " " + QString::number(choice->currentIndex());
        } else if (const auto* flag = qobject_cast<const QCheckBox*>(control)) {
            state += flag->isChecked() ? " ticked" : " cleared";
        } else if (const auto* stats = qobject_cast<const QTreeWidget*>(control)) {
            for (int row = 0; row < stats->topLevelItemCount(); ++row) {
                state += " " + stats->topLevelItem(row)->text(0) + "=" + stats->topLevelItem(row)->text(1);
            }
        }
        states << state;
    }
    return states;
}

QStringList selectedTexts(const Form1& form)
{
    QStringList selected;
    for (const QLineEdit* box : form.findChildren<QLineEdit*>()) {
        if (box->hasSelectedText()) {
            selected << box->objectName() + ": " + box->selectedText();
        }
    }
    return selected;
}

bool commandControlsEnabled(const Form1& form)
{
    return form.lvwCampaigns->isEnabled() && form.cmdGetAll->isEnabled()
           && form.cmdUpdateCampaign->isEnabled() && form.cmdAddNew->isEnabled();
}

bool sortedByStatus(const CampaignListModel& rows)
{
    for (int i = 1; i < rows.count(); ++i) {
        if (QString::compare(rows.campaign(i - 1)[CampaignRow::Status], rows.campaign(i)[CampaignRow::Status],
                             Qt::CaseInsensitive)
            > 0) {
            return false;
        }
    }
    return true;
}
