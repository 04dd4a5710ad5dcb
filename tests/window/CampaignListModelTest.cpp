// The rows behind the campaign list: batches, emptying, and the stable sort by status that keeps a
// selection on its campaign.

#include "CampaignListModel.h"

#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTest>

namespace {

// Name and geo texts are made from the id, so a test can tell whether a row's texts moved
// together: id "1" gives "name 1" and "geo 1".
CampaignRow row(const QString& id, const QString& status)
{
    CampaignRow::Texts texts;
    texts[CampaignRow::Id] = id;
    texts[CampaignRow::Name] = QStringLiteral("name ") + id;
    texts[CampaignRow::Status] = status;
    texts[CampaignRow::GeoTargeting] = QStringLiteral("geo ") + id;
    return CampaignRow(texts);
}

// Reads the ids through data(), as a view does, and so gives the order that would be shown.
QStringList ids(const CampaignListModel& model)
{
    QStringList listed;
    for (int i = 0; i < model.rowCount(); ++i) {
        listed << model.data(model.index(i, CampaignRow::Id)).toString();
    }
    return listed;
}

}  // namespace

// Each test builds a model of its own, so no rows or signal counts carry over from one to the
// next.
class CampaignListModelTest : public QObject {
    Q_OBJECT

private slots:
    void sortsByStatusKeepingReplyOrderWithinAStatus_data()
    {
        QTest::addColumn<QStringList>("statuses");
        QTest::addColumn<QStringList>("sortedIds");
        // Ids are places in the reply, counted from 1. Here Active is second, Ended third and
        // Paused first, so sorting gives 2, 3, 1.
        QTest::newRow("threeStatuses")
            << QStringList{"Paused", "Active", "Ended"} << QStringList{"2", "3", "1"};
        QTest::newRow("sameStatusStaysInReplyOrder")
            << QStringList{"Paused", "Active", "Paused", "Active"} << QStringList{"2", "4", "1", "3"};
        QTest::newRow("letterCaseIsNotHeeded")
            << QStringList{"paused", "Active", "active", "Paused"} << QStringList{"2", "3", "1", "4"};
        // The three spellings of Active hold places 1, 3 and 5, those of Paused 2 and 4. A tie
        // broken by letter case would change the order within either group.
        QTest::newRow("spellingsOfOneStatusKeepListOrder")
            << QStringList{"Active", "paused", "active", "Paused", "ACTIVE"}
            << QStringList{"1", "3", "5", "2", "4"};
        // Statuses sort by their text alone, known or not: Active, ARCHIVED, Suspended, zz.
        QTest::newRow("unknownStatusesAmongTheKnown")
            << QStringList{"Suspended", "zz", "Active", "ARCHIVED"} << QStringList{"3", "4", "1", "2"};
        QTest::newRow("emptyStatusFirst") << QStringList{"Ended", ""} << QStringList{"2", "1"};
        QTest::newRow("noRows") << QStringList{} << QStringList{};

        // Enough rows that an unstable sort would mix up rows of one status.
        const QStringList cycle{"Paused", "Active", "Ended"};
        QStringList many;
        for (int i = 0; i < 60; ++i) {
            many << cycle[i % 3];
        }
        // The expected order is built without a sort, by picking the places of one status after
        // another: Active 2, 5 ... 59, then Ended 3, 6 ... 60, then Paused 1, 4 ... 58.
        QStringList manySorted;
        for (const char* status : {"Active", "Ended", "Paused"}) {
            for (int i = 0; i < many.size(); ++i) {
                if (many[i] == status) {
                    manySorted << QString::number(i + 1);
                }
            }
        }
        QTest::newRow("sixtyRowsOfThreeStatuses") << many << manySorted;
    }
    void sortsByStatusKeepingReplyOrderWithinAStatus()
    {
        QFETCH(QStringList, statuses);
        QFETCH(QStringList, sortedIds);
        CampaignListModel model;
        QVector<CampaignRow> rows;
        for (int i = 0; i < statuses.size(); ++i) {
            rows << row(QString::number(i + 1), statuses[i]);
        }
        model.appendRows(rows);
        model.sortByStatus();
        QCOMPARE(ids(model), sortedIds);
        // Checks a text that takes no part in the sort, to show that whole rows moved and not just
        // ids and statuses.
        for (int i = 0; i < model.count(); ++i) {
            const CampaignRow& campaign = model.campaign(i);
            QCOMPARE(campaign[CampaignRow::GeoTargeting], QStringLiteral("geo ") + campaign[CampaignRow::Id]);
        }
    }

    void selectionFollowsItsCampaignThroughTheSort()
    {
        CampaignListModel model;
        model.appendRows({row("1", "Paused"), row("2", "Active"), row("3", "Ended")});
        QItemSelectionModel selection(&model);
        // Selects row 0, campaign 1. After the sort the order is 2, 3, 1, so the selection must
        // stand on row 2; that works only if the model updates its persistent indexes, which the
        // selection model relies on.
        selection.select(model.index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        model.sortByStatus();
        const QModelIndexList selected = selection.selectedRows();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(model.campaign(selected.first().row())[CampaignRow::Id], QStringLiteral("1"));
    }

    // The eight texts share one string: empty ones among the others, at its start and at its end, keep their
    // places.
    void everyColumnHoldsItsText()
    {
        CampaignListModel model;
        CampaignRow::Texts texts;
        for (int field = 0; field < CampaignRow::FieldCount; ++field) {
            // Fields 0, 3 and 6 and the geo targeting are empty. The others begin and end with a
            // space, so a text cut one character off, or trimmed, would show.
            texts[field] = field % 3 == 0 || field == CampaignRow::GeoTargeting
                               ? QString()
                               : QStringLiteral(" text %1 ").arg(field);
        }
        model.appendRows({CampaignRow(texts)});
        // A row with no texts at all follows, to check that its fields read as empty and do not
        // borrow from the row before.
        model.appendRows({CampaignRow()});
        QCOMPARE(model.columnCount(), int(CampaignRow::FieldCount));
        for (int field = 0; field < CampaignRow::FieldCount; ++field) {
            QCOMPARE(model.data(model.index(0, field)).toString(), texts[field]);
            QCOMPARE(model.data(model.index(1, field)).toString(), QString());
            QCOMPARE(model.campaign(0)[CampaignRow::Field(field)], texts[field]);
        }
        // Roles such as editing yield an invalid value, and the item flags offer no editing.
        QVERIFY(!model.data(model.index(0, 0), Qt::EditRole).isValid());
        QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
    }

    void appendsABatchInOneInsertion()
    {
        CampaignListModel model;
        model.appendRows({row("1", "Active")});
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        model.appendRows({row("2", "Active"), row("3", "Active")});
        // An empty batch must announce nothing, so the spy still counts one insertion.
        model.appendRows({});
        QCOMPARE(inserted.size(), 1);
        // Arguments 1 and 2 of rowsInserted are the first and last new row: 1 and 2, since row 0
        // was there before the spy.
        QCOMPARE(inserted.first().at(1).toInt(), 1);
        QCOMPARE(inserted.first().at(2).toInt(), 2);
        QCOMPARE(ids(model), (QStringList{"1", "2", "3"}));
    }

    void clearingEmptiesTheListInOneReset()
    {
        CampaignListModel model;
        model.appendRows({row("1", "Active"), row("2", "Paused")});
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.clear();
        // One reset, rather than a removal per row, tells a view to drop everything at once.
        QCOMPARE(reset.size(), 1);
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.count(), 0);
    }
};

// Runs without an application object; the model is used here without widgets or an event loop.
QTEST_APPLESS_MAIN(CampaignListModelTest)
#include "CampaignListModelTest.moc"
