#include "CampaignListModel.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <numeric>
#include <utility>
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
    takeRows();
}

QVector<CampaignRow> CampaignListModel::takeRows()
{
    QVector<CampaignRow> rows;
    beginResetModel();
    rows.swap(m_rows);
    endResetModel();
    return rows;
}

void CampaignListModel::appendRow(const CampaignRow& row)
{
    beginInsertRows(QModelIndex(), count(), count());
    m_rows.append(row);
    endInsertRows();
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
    // A listing holds few distinct statuses, so the rows are grouped by status in one pass, the groups put in
    // order, and the rows placed group by group: linear in the rows, and rows of one status keep their order.
    // Letter case is not heeded; the six status texts differ in more than that.
    QHash<QString, int> groupOfText;    // a status as it stands
    QHash<QString, int> groupOfFolded;  // a status with its letter case folded
    QStringList foldedOfGroup;
    std::vector<int> groupOfRow(m_rows.size());
    for (std::size_t row = 0; row < groupOfRow.size(); ++row) {
        const QString& status = m_rows[qsizetype(row)][CampaignRow::Status];
        auto known = groupOfText.constFind(status);
        if (known == groupOfText.cend()) {
            const QString folded = status.toCaseFolded();
            const int group = groupOfFolded.value(folded, int(foldedOfGroup.size()));
            if (group == foldedOfGroup.size()) {
                foldedOfGroup << folded;
                groupOfFolded.insert(folded, group);
            }
            known = groupOfText.insert(status, group);
        }
        groupOfRow[row] = *known;
    }
    std::vector<int> groupsInOrder(foldedOfGroup.size());
    std::iota(groupsInOrder.begin(), groupsInOrder.end(), 0);
    std::sort(groupsInOrder.begin(), groupsInOrder.end(),
              [&foldedOfGroup](int a, int b) { return foldedOfGroup[a] < foldedOfGroup[b]; });
    // The place of each group's next row in the sorted list, from the number of rows of each group.
    std::vector<int> nextPlace(foldedOfGroup.size(), 0);
    for (int group : groupOfRow) {
        ++nextPlace[group];
    }
    int place = 0;
    for (int group : groupsInOrder) {
        const int rowsOfGroup = nextPlace[group];
        nextPlace[group] = place;
        place += rowsOfGroup;
    }
    std::vector<int> newPosition(groupOfRow.size());
    for (std::size_t row = 0; row < groupOfRow.size(); ++row) {
        newPosition[row] = nextPlace[groupOfRow[row]]++;
    }

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QVector<CampaignRow> sorted(m_rows.size());
    for (std::size_t row = 0; row < newPosition.size(); ++row) {
        sorted[newPosition[row]] = std::move(m_rows[qsizetype(row)]);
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
