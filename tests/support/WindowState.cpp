/*
 * Reads a Form1 from outside, through the object names of its child widgets, and reduces what it
 * shows to values that a test can compare. Lookups by name go through control(), which throws on a
 * missing name or a wrong type, so a renamed widget ends in an error and not in a null pointer. A
 * test typically takes untouchedControls() or selectedTexts() before a command and compares it
 * with a second reading during or after it.
 */
#include "WindowState.h"

#include "CampaignListModel.h"
#include "Form1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QTreeWidget>

#include <algorithm>
#include <iterator>

CampaignListModel& campaignList(const Form1& form)
{
    // The cast gives null both for a view without a model and for a model of another kind.
    auto* rows = qobject_cast<CampaignListModel*>(control<QTreeView>(form, "lvwCampaigns")->model());
    if (!rows) {
        throw std::logic_error("the campaign list shows no campaign rows");
    }
    return *rows;
}

bool showsWaitPointer()
{
    // The override pointer belongs to the whole application; it is null when none is set.
    const QCursor* pointer = QGuiApplication::overrideCursor();
    return pointer && pointer->shape() == Qt::WaitCursor;
}

QStringList untouchedControls(const Form1& form)
{
    const QTreeView* const list = control<QTreeView>(form, "lvwCampaigns");
    const QWidget* const buttons[] = {control<QPushButton>(form, "cmdGetAll"),
                                      control<QPushButton>(form, "cmdUpdateCampaign"),
                                      control<QPushButton>(form, "cmdAddNew")};
    QStringList states;
    for (const QWidget* widget : form.findChildren<QWidget*>()) {
        // Qt's own inner widgets are named "qt_..."; those of the campaign list follow the list.
        if (widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_"))
            || widget == list || list->isAncestorOf(widget)
            || std::find(std::begin(buttons), std::end(buttons), widget) != std::end(buttons)) {
            continue;
        }
        // A text box gives, for example, "txtEmail enabled youremail"; a widget of none of the
        // kinds below gives just its name and state.
        QString state = widget->objectName() + (widget->isEnabled() ? " enabled" : " disabled");
        if (const auto* box = qobject_cast<const QLineEdit*>(widget)) {
            state += " " + box->text();
        } else if (const auto* choice = qobject_cast<const QComboBox*>(widget)) {
            state += " " + QString::number(choice->currentIndex());
        } else if (const auto* flag = qobject_cast<const QCheckBox*>(widget)) {
            state += flag->isChecked() ? " ticked" : " cleared";
        } else if (const auto* stats = qobject_cast<const QTreeWidget*>(widget)) {
            // The statistics add their rows as field=value, so a changed figure changes the entry.
            for (int row = 0; row < stats->topLevelItemCount(); ++row) {
                state += " " + stats->topLevelItem(row)->text(0) + "=" + stats->topLevelItem(row)->text(1);
            }
        }
        states << state;
    }
    // Entries stand in the order of findChildren(), so two readings are equal only if that order
    // held too.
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
    return control<QTreeView>(form, "lvwCampaigns")->isEnabled()
           && control<QPushButton>(form, "cmdGetAll")->isEnabled()
           && control<QPushButton>(form, "cmdUpdateCampaign")->isEnabled()
           && control<QPushButton>(form, "cmdAddNew")->isEnabled();
}

bool sortedByStatus(const CampaignListModel& rows)
{
    // Comparing neighbours is enough, as the order is transitive; a list of no rows or one row
    // counts as sorted.
    for (int i = 1; i < rows.count(); ++i) {
        if (QString::compare(rows.campaign(i - 1)[CampaignRow::Status], rows.campaign(i)[CampaignRow::Status],
                             Qt::CaseInsensitive)
            > 0) {
            return false;
        }
    }
    return true;
}
