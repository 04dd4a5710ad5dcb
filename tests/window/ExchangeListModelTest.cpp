/*
 * Checks the exchange list's model without a window: its memory budget, and the texts of its cells
 * before and after an exchange ends. Every test starts from an empty model and feeds it exchanges
 * from one helper, whose reply body is as large as an exchange may keep, so a known number of them
 * fills the budget.
 */
#include "ExchangeListModel.h"

#include <QSignalSpy>
#include <QTest>

namespace {

SoapExchange largeExchange(quint64 number)
{
    SoapExchange exchange;
    exchange.number = number;
    exchange.operation = QStringLiteral("getAllAdWordsCampaigns");
    exchange.request = {QByteArray(500, 'q'), 500, 500};
    exchange.reply = {QByteArray(SoapExchange::keptBodyBytes, 'r'), SoapExchange::keptBodyBytes, 38'000'000};
    exchange.outcome = SoapExchange::Outcome::Reply;
    return exchange;
}

}  // namespace

class ExchangeListModelTest : public QObject {
    Q_OBJECT

private slots:
    void dropsTheOldestPastItsBudget()
    {
        ExchangeListModel model;
        // An upper bound, since the 500 request bytes of each exchange may count too. The checks
        // below therefore accept from fitting - 4 to fitting rows.
        const int fitting = int(ExchangeListModel::budgetBytes / SoapExchange::keptBodyBytes);
        for (int number = 1; number <= fitting + 10; ++number) {
            model.add(largeExchange(quint64(number)));
        }
        QVERIFY(model.rowCount() < fitting + 1);
        QVERIFY(model.rowCount() > fitting - 5);
        QCOMPARE(model.exchange(model.rowCount() - 1).number, quint64(fitting + 10));
        // Numbers stay consecutive from oldest to newest: with 100 rows left of 110 added, row 0
        // holds 110 - 100 + 1 = 11.
        QCOMPARE(model.exchange(0).number, quint64(fitting + 10 - model.rowCount() + 1));

        // The end of an exchange dropped meanwhile changes nothing.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        SoapExchange first = largeExchange(1);
        first.outcome = SoapExchange::Outcome::Fault;
        model.update(first);
        QCOMPARE(changed.count(), 0);
    }

    void keepsTheNewestWhateverItsSize()
    {
        ExchangeListModel model;
        model.add(largeExchange(1));
        SoapExchange huge = largeExchange(2);
        // One byte over the whole budget by itself, so dropping exchange 1 cannot make it fit, and
        // it must stay all the same.
        huge.reply.kept = QByteArray(ExchangeListModel::budgetBytes + 1, 'h');
        model.add(huge);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.exchange(0).number, quint64(2));
    }

    void showsARunningExchangeThenItsEnd()
    {
        ExchangeListModel model;
        SoapExchange exchange = largeExchange(1);
        exchange.outcome = SoapExchange::Outcome::Running;
        model.add(exchange);
        const auto cell = [&model](int column) { return model.index(0, column).data().toString(); };
        QCOMPARE(cell(ExchangeListModel::Outcome), QStringLiteral("running"));
        // The exchange already carries reply sizes here; while it runs the cell stays empty
        // regardless.
        QCOMPARE(cell(ExchangeListModel::ReplyBytes), QString());

        exchange.outcome = SoapExchange::Outcome::Unknown;
        exchange.durationMs = 12;
        exchange.failure = QStringLiteral("The connection to h:1 ended after the request was sent");
        model.update(exchange);
        QCOMPARE(cell(ExchangeListModel::Outcome), QStringLiteral("outcome unknown"));
        QCOMPARE(cell(ExchangeListModel::Status), exchange.failure);
        QCOMPARE(cell(ExchangeListModel::Duration), QStringLiteral("12 ms"));
        QCOMPARE(cell(ExchangeListModel::ReplyBytes), QStringLiteral("38 MB"));
        QCOMPARE(cell(ExchangeListModel::RequestBytes), QStringLiteral("500 bytes"));
    }
};

QTEST_GUILESS_MAIN(ExchangeListModelTest)
#include "ExchangeListModelTest.moc"
