#include "CampaignListModel.h"

#include "CampaignFields.h"

#include <QHash>

#include <map>
#include <utility>
#include <vector>

CampaignListModel::CampaignListModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void CampaignListModel::clear()
{
    beginResetModel();
    m_rows = {};
    endResetModel();
}

void CampaignListModel::appendRows(QVector<CampaignRow> rows)
{
    if (rows.isEmpty()) {
        return;
    }
    beginInsertRows(QModelIndex(), count(), count() + int(rows.size()) - 1);
    if (m_rows.isEmpty()) {
        m_rows = std::move(rows);
    } else {
        m_rows.append(std::move(rows));
    }
    endInsertRows();
}

void CampaignListModel::sortByStatus()
{
    // Each row goes into the bucket of its folded status, in list order, so rows of one status keep their
    // order; the buckets stand in ascending order. Letter case is not heeded (the six status texts differ in
    // more than that). Folding is slow next to a lookup, and a listing holds few distinct statuses, so each
    // status text is folded once.
    std::map<QString, std::vector<int>> rowsOfStatus;
    QHash<QStringView, std::vector<int>*> bucketOfText;  // the views read the rows, which stay put meanwhile
    for (int row = 0; row < count(); ++row) {
        const QStringView status = m_rows.at(row).text(CampaignRow::Status);
        std::vector<int>*& bucket = bucketOfText[status];
        if (!bucket) {
            bucket = &rowsOfStatus[status.toString().toCaseFolded()];
        }
        bucket->push_back(row);
    }

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QVector<CampaignRow> sorted;
    sorted.reserve(m_rows.size());
    std::vector<int> newPosition(m_rows.size());
    for (const auto& [status, rows] : rowsOfStatus) {
        for (int row : rows) {
            newPosition[row] = int(sorted.size());
            sorted.append(std::move(m_rows[row]));
        }
    }
    m_rows = std::move(sorted);
    // A selection or current row follows its campaign to its new place.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before) {
        after.append(createIndex(newPosition[std::size_t(index.row())], index.column()));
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
    return m_rows.at(index.row())[CampaignRow::Field(index.column())];
}

QVariant CampaignListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= CampaignRow::FieldCount) {
        return {};
    }
    return QString::fromLatin1(campaignFields[std::size_t(section)].header);
}
