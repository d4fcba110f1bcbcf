// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/sales/salesrecordssheet.h"
#include "client/sales/salesservice.h"
#include "client/shop/storecontroller.h"
#include "tests/support/clientharness.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace {

// Drives the sales service and the records sheet through coroutines run to their end with
// QCoro::waitFor, then compares results, cache entries and recorded requests with the sample sales
// below. Each test builds its own fixture, checks that it is ready and, where a request is
// expected, scripts the answers before making the call. The sample sales, their day and the cache
// key written in the tests belong together: changing an id, store or date in one place means
// changing the expected values elsewhere.
QJsonObject sale(qint64 id, qint64 storeId, const QString &itemName = u"Sugar 1kg"_s)
{
    return {{u"id"_s, id},
            {u"item_name"_s, itemName},
            {u"quantity"_s, 2},
            {u"unit_price"_s, 110},
            {u"total_price"_s, 220},
            {u"date"_s, u"2024-03-05T07:10:00.000"_s},
            {u"created_at"_s, u"2024-03-05T07:10:00.412"_s},
            {u"storeId"_s, storeId},
            {u"itemsId"_s, 3},
            {u"adminId"_s, 2}};
}

// Has to match the date in the "sales.2024-03-05" cache key and in the expected request targets,
// which are written out by hand.
const QDate Day(2024, 3, 5);
// Store 1 holds 900 and 902 with 901 of store 2 between them, so filtering by store has to skip a
// row and keep the order. All three share item id 3 and admin id 2, whatever their name.
const QJsonArray ThreeSales{sale(900, 1), sale(901, 2), sale(902, 1, u"Rice 2kg"_s)};

// A successful answer without a message. A null `data` stands for an answer that carries no list,
// which is different from an empty array.
FakeHttpServer::Answer listAnswer(const QJsonValue &data)
{
    return FakeHttpServer::envelope(200, QJsonValue(), data);
}

// A sale without an id becomes -1, so it shows up as a mismatch instead of shortening the list.
QList<qint64> idsOf(const QList<Sale> &sales)
{
    QList<qint64> ids;
    for (const Sale &s : sales)
        ids.append(s.id.value_or(-1));
    return ids;
}

} // namespace

/// The day's sales against a scripted server: what is cached and returned, and what each
/// change sends and reads again afterwards.
class TestSalesService : public QObject
{
    Q_OBJECT

    struct Fixture : ClientHarness
    {
        // Declared before `sales`, which takes it by reference: members are built in this order
        // and destroyed in reverse.
        StoreController stores{api, cache};
        SalesService sales{api, cache, stores};
        // One entry for each call of the refresh hook, so both the number of calls and their
        // `silent` flag can be checked.
        QStringList inventoryRefreshes;

        Fixture()
        {
            // Replaces the stock refresh with a note in the list. It sends no request, so the
            // request counts below cover the sales calls alone.
            sales.setInventoryRefresh([this](bool silent) -> QCoro::Task<> {
                inventoryRefreshes.append(silent ? u"silent"_s : u"loud"_s);
                co_return;
            });
        }
    };

private Q_SLOTS:
    // An empty `storeId` asks for all stores. `returned` is what the caller gets, while `data` is
    // what must end up in the cache in every row.
    void fetchCachesTheWholeAnswerAndFiltersTheReturn_data()
    {
        QTest::addColumn<QJsonValue>("data");
        QTest::addColumn<std::optional<qint64>>("storeId");
        QTest::addColumn<QList<qint64>>("returned");
        QTest::addRow("all stores") << QJsonValue(ThreeSales) << std::optional<qint64>()
                                    << QList<qint64>{900, 901, 902};
        QTest::addRow("store 1") << QJsonValue(ThreeSales) << std::optional<qint64>(1) << QList<qint64>{900, 902};
        QTest::addRow("a store without sales") << QJsonValue(ThreeSales) << std::optional<qint64>(7) << QList<qint64>{};
        QTest::addRow("empty day") << QJsonValue(QJsonArray{}) << std::optional<qint64>() << QList<qint64>{};
    }

    void fetchCachesTheWholeAnswerAndFiltersTheReturn()
    {
        QFETCH(QJsonValue, data);
        QFETCH(std::optional<qint64>, storeId);
        QFETCH(QList<qint64>, returned);
        Fixture f;
        QVERIFY(f.ready());
        f.server.script({listAnswer(data)});
        const auto sales = QCoro::waitFor(f.sales.fetchDaySales(Day, true, storeId));
        // Stops the test here if there is no list, since the next line dereferences the optional.
        QVERIFY(sales.has_value());
        QCOMPARE(idsOf(*sales), returned);
        // The target names the day but no store, even in the rows that ask for one: the filtering
        // happens in the client.
        QCOMPARE(f.server.requests().constFirst().target, "/api/sales?date=2024-03-05"_ba);
        QCOMPARE(QCoro::waitFor(f.cache.read(u"sales.2024-03-05"_s)), data);
        QCOMPARE(idsOf(QCoro::waitFor(f.sales.cachedDaySales(Day, storeId))), returned);
        // For store 7 the caller gets nothing, yet all three sales are cached; a filtered list
        // stored here would lose the other stores' sales.
        QCOMPARE(QCoro::waitFor(f.sales.cachedDaySalesAll(Day)).size(), data.toArray().size());
    }

    // Whatever goes wrong, the last good list stays cached and the caller gets nothing.
    void fetchWithoutAUsableListKeepsTheCache_data()
    {
        QTest::addColumn<FakeHttpServer::Answer>("answer");
        QTest::addRow("refused") << FakeHttpServer::envelope(400, u"Date must be a date written YYYY-MM-DD."_s,
                                                             QJsonValue(), u"error"_s);
        // A success status with null data counts as a failure, unlike the empty array of the
        // "empty day" row above, which is a valid answer.
        QTest::addRow("no data") << listAnswer(QJsonValue());
        QTest::addRow("connection cut") << FakeHttpServer::close();
        // Sale 903 is well formed, but the id of the second is text. One unreadable entry rejects
        // the whole list, so 903 must not reach the cache either.
        QTest::addRow("a sale that cannot be read")
            << listAnswer(QJsonArray{sale(903, 1), QJsonObject{{u"id"_s, u"904"_s}}});
        QTest::addRow("data is not a list") << listAnswer(QJsonObject{{u"id"_s, 903}});
    }

    void fetchWithoutAUsableListKeepsTheCache()
    {
        QFETCH(FakeHttpServer::Answer, answer);
        Fixture f;
        QVERIFY(f.ready());
        // Seeded before the fetch, so that the last check can tell a kept list from one
        // overwritten or removed.
        QCoro::waitFor(f.cache.write(u"sales.2024-03-05"_s, ThreeSales));
        f.server.script({answer});
        QVERIFY(!QCoro::waitFor(f.sales.fetchDaySales(Day, true)).has_value());
        QCOMPARE(QCoro::waitFor(f.cache.read(u"sales.2024-03-05"_s)), QJsonValue(ThreeSales));
    }

    void cachedDayWithNothingCachedIsEmpty()
    {
        Fixture f;
        QVERIFY(f.ready());
        QVERIFY(QCoro::waitFor(f.sales.cachedDaySales(Day, 1)).isEmpty());
        // A string where a list belongs is read as an empty day, just like a missing entry.
        QCoro::waitFor(f.cache.write(u"sales.2024-03-05"_s, u"garbage"_s));
        QVERIFY(QCoro::waitFor(f.sales.cachedDaySalesAll(Day)).isEmpty());
    }

    // Each change goes out once; on success the sale's day and then the stock are read again,
    // on a refusal nothing more is asked.
    void changesSendTheirRequestAndRefreshAfterSuccess_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QJsonObject>("body");
        const QJsonObject recordBody{{u"item_id"_s, 3}, {u"store_id"_s, 2},           {u"quantity"_s, 2.5},
                                     {u"price"_s, 110}, {u"date"_s, u"2024-03-05"_s}, {u"note"_s, u"cash"_s}};
        for (bool accepted : {true, false}) {
            const char *outcome = accepted ? "accepted" : "refused";
            QTest::addRow("delete with a reason, %s", outcome)
                << u"delete"_s << accepted << "PATCH"_ba
                << "/api/sales/900"_ba << QJsonObject{{u"reason"_s, u"typed twice"_s}};
            // The reason is still sent, as an explicit null, when none is given.
            QTest::addRow("delete without a reason, %s", outcome)
                << u"delete-null"_s << accepted << "PATCH"_ba
                << "/api/sales/900"_ba << QJsonObject{{u"reason"_s, QJsonValue()}};
            QTest::addRow("restore, %s", outcome) << u"restore"_s << accepted << "PATCH"_ba
                                                  << "/api/sales/900/undelete"_ba << QJsonObject{};
            QTest::addRow("record, %s", outcome) << u"record"_s << accepted << "POST"_ba
                                                 << "/api/sales"_ba << recordBody;
        }
    }

    void changesSendTheirRequestAndRefreshAfterSuccess()
    {
        QFETCH(QString, operation);
        QFETCH(bool, accepted);
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, target);
        QFETCH(QJsonObject, body);
        Fixture f;
        QVERIFY(f.ready());
        // The second answer serves the reading of the day after a success. After a refusal it
        // stays unused, which the request count of 1 confirms.
        f.server.script({accepted ? FakeHttpServer::envelope(200, u"Done."_s, sale(900, 1), u"success"_s)
                                  : FakeHttpServer::envelope(403, u"Only a head or the seller can delete this sale."_s,
                                                             QJsonValue(), u"error"_s),
                         listAnswer(ThreeSales)});
        bool result = false;
        // The delete and restore targets carry only the sale's id, so the day passed here is what
        // decides which list is read again.
        if (operation == u"delete")
            result = QCoro::waitFor(f.sales.deleteSale(Day, 900, u"typed twice"_s));
        else if (operation == u"delete-null")
            result = QCoro::waitFor(f.sales.deleteSale(Day, 900, QJsonValue()));
        else if (operation == u"restore")
            result = QCoro::waitFor(f.sales.restoreSale(Day, 900));
        else
            result = QCoro::waitFor(f.sales.recordSale(Day, 3, u"cash"_s, Number(110), Number(2.5), 2));
        QCOMPARE(result, accepted);

        const auto &requests = f.server.requests();
        QCOMPARE(requests.constFirst().method, method);
        QCOMPARE(requests.constFirst().target, target);
        QCOMPARE(QJsonDocument::fromJson(requests.constFirst().body).object(), body);
        if (accepted) {
            QCOMPARE(requests.size(), 2);
            QCOMPARE(requests.at(1).target, "/api/sales?date=2024-03-05"_ba);
            QCOMPARE(f.inventoryRefreshes, QStringList{u"loud"_s});
            // Nothing was cached beforehand, so this list can only come from the second request.
            QCOMPARE(QCoro::waitFor(f.cache.read(u"sales.2024-03-05"_s)), QJsonValue(ThreeSales));
        } else {
            QCOMPARE(requests.size(), 1);
            QVERIFY(f.inventoryRefreshes.isEmpty());
        }
    }

    // With no store given, the chosen store 5 goes into the body. The date differs from the other
    // tests' day, showing that both the body and the second request follow the argument.
    void recordWithoutAStoreIdUsesTheChosenStore()
    {
        Fixture f;
        QVERIFY(f.ready());
        f.stores.chooseStore(5);
        f.server.script({FakeHttpServer::envelope(201, u"Sale recorded: 1 × Sugar 1kg."_s, sale(1, 5), u"success"_s),
                         listAnswer(QJsonArray{})});
        QVERIFY(QCoro::waitFor(
            f.sales.recordSale(QDate(2025, 1, 31), 3, std::nullopt, Number(12.5), Number(1), std::nullopt)));
        const QJsonObject sent = QJsonDocument::fromJson(f.server.requests().constFirst().body).object();
        QCOMPARE(sent.value(u"store_id"_s).toInteger(), 5);
        QCOMPARE(sent.value(u"date"_s).toString(), u"2025-01-31"_s);
        // A missing key would give an undefined value, for which isNull() is false, so this also
        // proves that the note is sent as null.
        QVERIFY(sent.value(u"note"_s).isNull());
        QCOMPARE(f.server.requests().at(1).target, "/api/sales?date=2025-01-31"_ba);
    }

    // The sheet's tabs open with every store's cached sales, show the dashboard's list at
    // once, and search the cached list.
    void recordsSheetOpensFromTheCacheAndFollowsTheDayList()
    {
        Fixture f;
        QVERIFY(f.ready());
        QCoro::waitFor(f.cache.write(u"sales.2024-03-05"_s, ThreeSales));
        ObservableValue<QList<Sale>> dayList(QCoro::waitFor(f.sales.cachedDaySales(Day, 1)));
        // The 2 equals the admin id of the sample sales, which makes them the member's own in the
        // seller's sheet below.
        SalesRecordsSheet sheet(f.sales, 2, false);
        QVERIFY(!sheet.records()->loaded());
        QVERIFY(!sheet.sellerSheet(0));
        QCoro::waitFor(sheet.open(Day, dayList));
        // Two rows, 900 and 902, come from the day list of store 1, although the cache holds three
        // sales.
        QCOMPARE(sheet.records()->count(), 2);
        QCOMPARE(sheet.combined()->header(), u"Combined Sales • 1 Items"_s); // one item id in store 1
        sheet.records()->search(u"s"_s);
        QCOMPARE(sheet.records()->count(), 2); // both Sugar sales, of either store
        // The count is 2 before and after the search, so this row tells them apart: it is now 901
        // of store 2, where the day list had 902 of store 1.
        QCOMPARE(sheet.records()->saleAt(1).storeId, std::optional<qint64>(2));
        QCOMPARE(sheet.deleted()->count(), 0);
        QCOMPARE(sheet.sellers()->count(), 1);
        SaleListModel *seller = sheet.sellerSheet(0);
        QVERIFY(seller);
        QCOMPARE(seller->count(), 2);
        QVERIFY(seller->index(0).data(SaleListModel::OwnRole).toBool());
        QVERIFY(!seller->index(0).data(SaleListModel::CanOpenRole).toBool());

        // A new day list keeps the search typed; the seller's sheet follows the day list.
        dayList.set({});
        QCOMPARE(sheet.records()->query(), u"s"_s);
        // The search still finds 900 and 901 in the cache, although the day list is now empty.
        QCOMPARE(sheet.records()->count(), 2);
        // Uses the pointer fetched before the change: the seller's model is updated in place, not
        // replaced.
        QCOMPARE(seller->count(), 0);
    }
};

// Runs without a GUI application, as these tests show no window. The include after it supplies the
// meta-object code for the Q_OBJECT class defined in this source file.
QTEST_GUILESS_MAIN(TestSalesService)
#include "tst_salesservice.moc"
