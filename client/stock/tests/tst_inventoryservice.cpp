// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/shop/inventoryservice.h"
#include "client/shop/storecontroller.h"
#include "client/stock/movementservice.h"
#include "tests/support/clientharness.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace {

// The item's id is ten times the row's, so a mix-up of the two shows in a comparison: row(3, 1,
// "Salt") has id 3, item 30 and the store "Store 1". `quantity` is a JSON value so that a caller
// can also pass null.
QJsonObject row(qint64 id, qint64 storeId, const QString &itemName, const QJsonValue &quantity = 4)
{
    return {{u"id"_s, id},
            {u"quantity"_s, quantity},
            {u"price"_s, 10.5},
            {u"updated_at"_s, u"2024-03-05T07:10:00.000"_s},
            {u"storeId"_s, storeId},
            {u"store"_s, QJsonObject{{u"id"_s, storeId}, {u"name"_s, u"Store %1"_s.arg(storeId)}}},
            {u"item"_s, QJsonObject{{u"id"_s, id * 10}, {u"name"_s, itemName}}}};
}

// Store 1 owns the first and the last row and store 2 the one between, so filtering by store 1 has
// to skip a row and keep the order of the rest.
const QJsonArray ThreeRows{row(1, 1, u"Sugar"_s), row(2, 2, u"Rice"_s), row(3, 1, u"Salt"_s)};

// Puts `data` into the server's usual success envelope; a null `data` gives a successful answer
// that carries nothing.
FakeHttpServer::Answer withData(const QJsonValue &data, int status = 200)
{
    return FakeHttpServer::envelope(status, u"done"_s, data, u"success"_s);
}

// No list and an empty list both come out as an empty list here, so a test that cares about the
// difference checks has_value() itself. A row without an id shows up as -1 and is not dropped.
QList<qint64> ids(const std::optional<QList<Inventory>> &rows)
{
    QList<qint64> out;
    for (const Inventory &inventory : rows.value_or(QList<Inventory>{}))
        out.append(inventory.id.value_or(-1));
    return out;
}

// A body that is not a JSON object becomes an empty object, which then fails the comparison with
// the expected body.
QJsonObject bodyOf(const FakeHttpServer::Request &request)
{
    return QJsonDocument::fromJson(request.body).object();
}

} // namespace

/// The stock list and stock changes against a scripted server, and the movement
/// history's day groups: what is sent, what is cached, and the chosen store's filter.
class TestInventoryService : public QObject
{
    Q_OBJECT

    struct Fixture : ClientHarness
    {
        // `inventory` is handed `stores`, so `stores` has to be declared, and with that built,
        // before it.
        StoreController stores{api, cache};
        InventoryService inventory{api, cache, stores};
        MovementService movements{api};
    };

private Q_SLOTS:
    // The chosen id -1 means every store. Store 9 has no row in ThreeRows and must give an empty
    // list, which is still a successful fetch.
    void fetchCachesEveryStoreAndReturnsTheChosenStoresRows_data()
    {
        QTest::addColumn<qint64>("chosen");
        QTest::addColumn<QList<qint64>>("expected");
        QTest::addRow("all stores") << qint64(-1) << QList<qint64>{1, 2, 3};
        QTest::addRow("store 1") << qint64(1) << QList<qint64>{1, 3};
        QTest::addRow("a store with no rows") << qint64(9) << QList<qint64>{};
    }

    void fetchCachesEveryStoreAndReturnsTheChosenStoresRows()
    {
        QFETCH(qint64, chosen);
        QFETCH(QList<qint64>, expected);
        Fixture f;
        QVERIFY(f.ready());
        // The store is chosen before the fetch, since the fetch filters its result by the choice
        // in force.
        f.stores.chooseStore(chosen);
        f.server.script({withData(ThreeRows)});

        const auto rows = QCoro::waitFor(f.inventory.fetchInventory(true));
        QVERIFY(rows.has_value());
        QCOMPARE(ids(rows), expected);
        QCOMPARE(f.server.requests().constFirst().target, "/api/inventory"_ba);
        // The cache gets all three rows even when store 1 or 9 is chosen: the filter applies to
        // the returned rows only. Caching the filtered list would lose the other stores' rows for
        // a later choice.
        QCOMPARE(QCoro::waitFor(f.cache.read(u"inventory"_s)), QJsonValue(ThreeRows));
        QVERIFY(f.noticeTexts().isEmpty()); // silent
    }

    void cachedRowsAreFilteredWithoutAServerCall()
    {
        Fixture f;
        QVERIFY(f.ready());
        // With nothing cached the answer is no value, which callers can tell from a stored list
        // that has no matching rows.
        QVERIFY(!QCoro::waitFor(f.inventory.cachedInventory(std::nullopt)).has_value());
        QCoro::waitFor(f.cache.write(u"inventory"_s, ThreeRows));
        QCOMPARE(ids(QCoro::waitFor(f.inventory.cachedInventory(std::nullopt))), (QList<qint64>{1, 2, 3}));
        // The argument is a store id: only row 2 lies in store 2. The std::nullopt above asks for
        // the rows of every store.
        QCOMPARE(ids(QCoro::waitFor(f.inventory.cachedInventory(2))), (QList<qint64>{2}));
        QCOMPARE(f.server.requests().size(), 0);
    }

    // Four ways to fail: an error status, a success without data, a success whose list holds
    // numbers where rows belong, and a connection closed without an answer.
    void aFailedFetchKeepsTheCachedRows_data()
    {
        QTest::addColumn<FakeHttpServer::Answer>("answer");
        QTest::addRow("server error") << FakeHttpServer::envelope(500, u"Broken"_s, QJsonValue(), u"error"_s);
        QTest::addRow("no data") << withData(QJsonValue());
        QTest::addRow("not a list of rows") << withData(QJsonArray{1, 2});
        QTest::addRow("cut connection") << FakeHttpServer::close();
    }

    void aFailedFetchKeepsTheCachedRows()
    {
        QFETCH(FakeHttpServer::Answer, answer);
        Fixture f;
        QVERIFY(f.ready());
        // The cache is filled first, so that a failed fetch has something it could wrongly
        // overwrite.
        QCoro::waitFor(f.cache.write(u"inventory"_s, ThreeRows));
        f.server.script({answer});
        QVERIFY(!QCoro::waitFor(f.inventory.fetchInventory(false)).has_value());
        // Even a list that cannot be read leaves the last good one in place.
        QCOMPARE(QCoro::waitFor(f.cache.read(u"inventory"_s)), QJsonValue(ThreeRows));
        QCOMPARE(ids(QCoro::waitFor(f.inventory.cachedInventory(1))), (QList<qint64>{1, 3}));
    }

    // `body` serves twice: the test reads the call's arguments out of it and then expects exactly
    // this object to be sent. A null in it therefore stands for an argument that is not given.
    // Each row has to hold all the keys its operation reads.
    void stockChangesSendTheirBodiesAndFetchTheListAgain_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QJsonObject>("body");
        QTest::addRow("add") << u"add"_s << "POST"_ba
                             << "/api/inventory"_ba
                             << QJsonObject{{u"store_id"_s, 2},
                                            {u"item_id"_s, 30},
                                            {u"quantity"_s, 12},
                                            {u"price"_s, 96.5},
                                            {u"note"_s, u"weekly"_s}};
        QTest::addRow("change, emptied fields as null") << u"change"_s << "PUT"_ba
                                                        << "/api/inventory/change"_ba
                                                        << QJsonObject{{u"store_id"_s, 2},
                                                                       {u"item_id"_s, 30},
                                                                       {u"quantity"_s, 12},
                                                                       {u"price"_s, QJsonValue()},
                                                                       {u"note"_s, QJsonValue()}};
        // The client passes equal stores on as they are and leaves the refusal to the server. The
        // quantity 2.5 also covers a fraction.
        QTest::addRow("transfer to the same store, unchanged") << u"transfer"_s << "PUT"_ba
                                                               << "/api/inventory"_ba
                                                               << QJsonObject{{u"from_store_id"_s, 2},
                                                                              {u"to_store_id"_s, 2},
                                                                              {u"item_id"_s, 30},
                                                                              {u"quantity"_s, 2.5},
                                                                              {u"note"_s, QJsonValue()}};
        QTest::addRow("add with nothing chosen") << u"add"_s << "POST"_ba
                                                 << "/api/inventory"_ba
                                                 << QJsonObject{{u"store_id"_s, QJsonValue()},
                                                                {u"item_id"_s, QJsonValue()},
                                                                {u"quantity"_s, 12},
                                                                {u"price"_s, 96.5},
                                                                {u"note"_s, QJsonValue()}};
    }

    void stockChangesSendTheirBodiesAndFetchTheListAgain()
    {
        QFETCH(QString, operation);
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, target);
        QFETCH(QJsonObject, body);
        Fixture f;
        QVERIFY(f.ready());
        // Two answers in the order they are used: the first for the change itself, the second for
        // the fetch of the list that follows a successful change.
        f.server.script({withData(QJsonObject{}, 201), withData(ThreeRows)});

        // A JSON null becomes std::nullopt. A key missing from `body` is undefined, not null, and
        // would come out as 0, so only keys of the current operation may be asked for.
        const auto id = [&](const char *key) {
            const QJsonValue value = body.value(QLatin1StringView(key));
            return value.isNull() ? std::nullopt : std::optional<qint64>(value.toInteger());
        };
        // Whole values become an integer Number and others a real one: 12 gives
        // Number(qint64(12)), 96.5 stays a double. The same rule about missing keys holds as for
        // `id`.
        const auto number = [&](const char *key) -> std::optional<Number> {
            const QJsonValue value = body.value(QLatin1StringView(key));
            if (value.isNull())
                return std::nullopt;
            const double real = value.toDouble();
            return real == qint64(real) ? Number(qint64(real)) : Number(real);
        };
        const QJsonValue noteValue = body.value(u"note"_s);
        const std::optional<QString> note = noteValue.isNull() ? std::nullopt : std::optional(noteValue.toString());
        bool sent = false;
        // Only the chosen branch runs, so a transfer, which has no price, never looks up "price"
        // in its body.
        if (operation == u"add")
            sent = QCoro::waitFor(
                f.inventory.addStock(id("store_id"), id("item_id"), number("quantity"), number("price"), note));
        else if (operation == u"change")
            sent = QCoro::waitFor(
                f.inventory.changeStock(id("store_id"), id("item_id"), number("quantity"), number("price"), note));
        else
            sent = QCoro::waitFor(f.inventory.transferStock(id("from_store_id"), id("to_store_id"), id("item_id"),
                                                            number("quantity"), note));
        QVERIFY(sent);
        QCOMPARE(f.server.requests().constFirst().method, method);
        QCOMPARE(f.server.requests().constFirst().target, target);
        // The whole objects are compared, so a missing argument has to be sent as an explicit
        // null; leaving the key out would fail, and so would an additional key.
        QCOMPARE(bodyOf(f.server.requests().constFirst()), body);
        // The list is fetched again without anybody waiting for it, and cached.
        QTRY_COMPARE(QCoro::waitFor(f.cache.read(u"inventory"_s)), QJsonValue(ThreeRows));
        // Reading the second request is possible only because the check above has waited until the
        // fetched list was in the cache.
        QCOMPARE(f.server.requests().at(1).target, "/api/inventory"_ba);
        QCOMPARE(f.server.requests().at(1).method, "GET"_ba);
    }

    // The counterpart of the test above: the list is fetched again only after a change the server
    // accepted.
    void aRefusedChangeFetchesNothing()
    {
        Fixture f;
        QVERIFY(f.ready());
        f.server.script({FakeHttpServer::envelope(422, u"Choose two different stores."_s, QJsonValue(), u"error"_s)});
        QVERIFY(!QCoro::waitFor(f.inventory.transferStock(1, 1, 3, Number(2), std::nullopt)));
        // The server's own message reaches the user word for word, and just once.
        QCOMPARE(f.noticeTexts(), QStringList{u"Choose two different stores."_s});
        // A repeated fetch would run in the background, so the requests are counted only after
        // this wait; counting at once could miss it.
        QVERIFY(f.quiet());
        QCOMPARE(f.server.requests().size(), 1);
    }

    void movementsAskForPlainDaysAndComeBackByDay()
    {
        Fixture f;
        QVERIFY(f.ready());
        const QJsonObject movement{{u"id"_s, 31},
                                   {u"quantity"_s, 20},
                                   {u"price"_s, 96.5},
                                   {u"movement_type"_s, u"TRANSFER"_s},
                                   {u"created_at"_s, u"2024-03-05T06:30:00.000"_s}};
        f.server.script({withData(
            QJsonObject{{u"2024-03-05"_s, QJsonArray{movement, movement}}, {u"2024-03-01"_s, QJsonArray{movement}}})});
        // The times lie close to midnight, so a shift into another time zone would likely change a
        // day. Only the dates may reach the address: 23:59:30 on 27 February is sent as
        // 2024-02-27, and one second into 6 March as 2024-03-06.
        const QDateTime start(QDate(2024, 2, 27), QTime(23, 59, 30));
        const QDateTime end(QDate(2024, 3, 6), QTime(0, 0, 1));
        const auto groups = QCoro::waitFor(f.movements.fetchMovements(start, end));
        QCOMPARE(f.server.requests().constFirst().target,
                 "/api/inventory/movements?start=2024-02-27&end=2024-03-06"_ba);
        QVERIFY(groups.has_value());
        // The days come back in ascending order, although the answer above names the later one
        // first.
        QCOMPARE(groups->keys(), (QStringList{u"2024-03-01"_s, u"2024-03-05"_s}));
        // The same movement was sent twice under this day and both copies are kept: nothing is
        // merged by id.
        QCOMPARE(groups->value(u"2024-03-05"_s).size(), 2);
        QCOMPARE(groups->value(u"2024-03-05"_s).constFirst().movementType, MovementType::transfer);

        // A cut connection gives no value, not an empty set of days, so a caller can tell a
        // failure from a period without movements.
        f.server.script({FakeHttpServer::close()});
        QVERIFY(!QCoro::waitFor(f.movements.fetchMovements(start, end)).has_value());
    }
};

// Nothing here needs a window or fonts, so the test runs with a plain core application.
QTEST_GUILESS_MAIN(TestInventoryService)
#include "tst_inventoryservice.moc"
