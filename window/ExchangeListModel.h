#pragma once

#include "SoapExchange.h"

#include <QAbstractTableModel>
#include <QList>

// This run's SOAP exchanges, newest last, one row each: time, operation, the HTTP status or the failure,
// duration, request and reply bytes, and the outcome. A row is added when its request goes out and
// updated when it ends. The rows are kept up to a memory budget: past it, the oldest are dropped (the
// newest stays, whatever its size). Records hold at most SoapExchange::keptBodyBytes of each body, so the
// budget keeps some 60 listings of any size, or thousands of smaller exchanges.
//
//   ExchangeListModel exchanges;
//   QObject::connect(&soap, &SoapClient::exchangeStarted, &exchanges, &ExchangeListModel::add);
//   QObject::connect(&soap, &SoapClient::exchangeFinished, &exchanges, &ExchangeListModel::update);
class ExchangeListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Time, Operation, Status, Duration, RequestBytes, ReplyBytes, Outcome, ColumnCount };
    static constexpr qint64 budgetBytes = 4'000'000;  // 4 MB

    explicit ExchangeListModel(QObject* parent = nullptr);

    // The record of `row` (0 <= row < rowCount()).
    const SoapExchange& exchange(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

public slots:
    // A new row at the end; then the oldest dropped while over the budget.
    void add(const SoapExchange& exchange);
    // The row of the same exchange (its number) takes the record; one dropped already is let go.
    void update(const SoapExchange& exchange);

private:
    void dropOldestOverBudget();

    QList<SoapExchange> m_exchanges;
    qint64 m_keptBytes = 0;  // the rows' costs added up
};
