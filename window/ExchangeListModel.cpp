/*
 * Holds the exchange records behind a table and turns each into display texts, while a running
 * total of estimated costs keeps memory within budgetBytes. add() appends a record and update()
 * replaces the one with the same number; both adjust m_keptBytes by costOf() and then let
 * dropOldestOverBudget() remove rows from the front. The total is right only while every change to
 * the rows changes it by the same cost.
 */
#include "ExchangeListModel.h"

#include "ExchangeText.h"

namespace {

// What a record holds beyond its fixed part: bodies, headers and texts, counted in bytes.
qint64 costOf(const SoapExchange& exchange)
{
    constexpr qint64 fixedPart = 512;
    // Bodies count by the bytes kept, not by their full size. Texts count double, as UTF-16 takes
    // two bytes a unit: "updateCampaign" adds 28.
    qint64 cost = fixedPart + exchange.request.kept.size() + exchange.reply.kept.size()
                  + 2 * (exchange.endpoint.size() + exchange.failure.size() + exchange.operation.size());
    for (const QList<SoapExchange::Header>* headers : {&exchange.requestHeaders, &exchange.replyHeaders}) {
        for (const auto& [name, value] : *headers) {
            cost += name.size() + value.size();
        }
    }
    return cost;
}

}  // namespace

ExchangeListModel::ExchangeListModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

const SoapExchange& ExchangeListModel::exchange(int row) const
{
    return m_exchanges.at(row);
}

int ExchangeListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_exchanges.size());
}

int ExchangeListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ExchangeListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) {
        return {};
    }
    const SoapExchange& exchange = m_exchanges.at(index.row());
    // While an exchange runs, its duration and reply size are left blank rather than shown as
    // zero.
    const bool running = exchange.outcome == SoapExchange::Outcome::Running;
    switch (index.column()) {
    case Time:
        return startTime(exchange);
    case Operation:
        return exchange.operation;
    case Status:
        // A status of 0 means there is no HTTP status to show, so the failure text takes its
        // place.
        return exchange.status != 0 ? exchange.statusLine() : exchange.failure;
    case Duration:
        return running ? QString() : QStringLiteral("%1 ms").arg(exchange.durationMs);
    case RequestBytes:
        return byteSize(exchange.request.size);
    case ReplyBytes:
        return running ? QString() : byteSize(exchange.reply.size);
    case Outcome:
        return SoapExchange::outcomeName(exchange.outcome);
    }
    return {};
}

QVariant ExchangeListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    // Indexed by section, so the titles must follow the order of the Column enum.
    static const char* const titles[ColumnCount] = {"Time",    "Operation", "Status", "Duration",
                                                    "Request", "Reply",     "Outcome"};
    return section >= 0 && section < ColumnCount ? QString::fromLatin1(titles[section]) : QVariant();
}

void ExchangeListModel::add(const SoapExchange& exchange)
{
    const int row = int(m_exchanges.size());
    beginInsertRows(QModelIndex(), row, row);
    m_exchanges.append(exchange);
    m_keptBytes += costOf(exchange);
    endInsertRows();
    // Called after endInsertRows(), since a removal must not begin inside an unfinished insertion.
    dropOldestOverBudget();
}

void ExchangeListModel::update(const SoapExchange& exchange)
{
    // The exchange updated is nearly always the last row.
    for (int row = int(m_exchanges.size()) - 1; row >= 0; --row) {
        if (m_exchanges[row].number == exchange.number) {
            // Must come before the assignment, which overwrites the old cost: a record growing
            // from 1,000 to 5,000 adds 4,000.
            m_keptBytes += costOf(exchange) - costOf(m_exchanges[row]);
            m_exchanges[row] = exchange;
            emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
            // This may shift the rows, so row is not used afterwards.
            dropOldestOverBudget();
            return;
        }
    }
}

void ExchangeListModel::dropOldestOverBudget()
{
    int dropped = 0;
    qint64 freed = 0;
    // Rows are counted first and removed in one block. With costs of 3,000,000, 900,000 and
    // 500,000 the first goes, leaving 1,400,000. Stopping at size minus one keeps the newest row
    // and ends at once on an empty list.
    while (dropped < m_exchanges.size() - 1 && m_keptBytes - freed > budgetBytes) {
        freed += costOf(m_exchanges[dropped]);
        ++dropped;
    }
    // Without this return, beginRemoveRows() would be given the invalid range 0 to -1.
    if (dropped == 0) {
        return;
    }
    beginRemoveRows(QModelIndex(), 0, dropped - 1);
    m_exchanges.remove(0, dropped);
    m_keptBytes -= freed;
    endRemoveRows();
}
