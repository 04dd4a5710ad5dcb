#include "CampaignListModel.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {
const char* const columnHeaders[CampaignRow::FieldCount] = {
    "ID", "Name", "Status", "Start Date", "End Date", "Daily Budget", "Language", "Geo",
};
}  // namespace

CampaignListModel::CampaignListModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void CampaignListModel::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void CampaignListModel::appendRow(const CampaignRow& row)
{
    beginInsertRows(QModelIndex(), count(), count());
    m_rows.append(row);
    endInsertRows();
}

void CampaignListModel::appendRows(const QVector<CampaignRow>& rows)
{
    if (rows.isEmpty()) {
        return;
    }
    beginInsertRows(QModelIndex(), count(), count() + int(rows.size()) - 1);
    m_rows.append(rows);
    endInsertRows();
}

void CampaignListModel::sortByStatus()
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> order(m_rows.size());
    std::iota(order.begin(), order.end(), 0);
    // The six status texts differ in more than letter case; ignoring it keeps "active" beside "Active".
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return QString::compare(m_rows[a][CampaignRow::Status], m_rows[b][CampaignRow::Status],
                                Qt::CaseInsensitive)
               < 0;
    });
    QVector<CampaignRow> sorted;
    sorted.reserve(m_rows.size());
    std::vector<int> newPosition(m_rows.size());
    for (int i = 0; i < int(order.size()); ++i) {
        sorted.append(std::move(m_rows[order[i]]));
        newPosition[order[i]] = i;
    }
    m_rows = std::move(sorted);
    // A selection or current row follows its campaign to its new place.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before) {
        after.append(createIndex(newPosition[index.row()], index.column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int CampaignListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

int CampaignListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(CampaignRow::FieldCount);
}

QVariant CampaignListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    return m_rows.at(index.row()).texts[index.column()];
}

QVariant CampaignListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= CampaignRow::FieldCount) {
        return {};
    }
    return QString::fromLatin1(columnHeaders[section]);
}
