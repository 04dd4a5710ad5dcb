#pragma once

#include "CampaignRow.h"

#include <QAbstractTableModel>
#include <QVector>

// The rows behind the campaign list: a column of each campaign field, headed as CampaignFields.h gives.
// Rows are only appended, taken out all at once, or sorted by status; a model rather than per-row widget
// items keeps a listing of tens of thousands of campaigns fast.
class CampaignListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CampaignListModel(QObject* parent = nullptr);

    // Empties the list.
    void clear();
    // Takes the rows over; into an empty list without copying them.
    void appendRows(QVector<CampaignRow> rows);
    // Ascending by the Status text, letter case not heeded; rows of the same status keep their order.
    void sortByStatus();
    const CampaignRow& campaign(int row) const { return m_rows.at(row); }
    int count() const { return int(m_rows.size()); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QVector<CampaignRow> m_rows;
};
