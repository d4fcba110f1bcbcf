// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/calendar/clock.h"
#include "client/session/sessioncontroller.h"
#include "client/shop/storecontroller.h"
#include "client/stock/itemdetailsmodel.h"
#include "client/stock/itemdetailsservice.h"
#include "client/stock/movementlistmodel.h"
#include "tests/support/clientharness.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace {

// A clock stopped at noon local time on 20 March 2024, one day after the newest sale and movement
// in `Details`. Results that depend on today therefore stay the same on whatever day the tests
// run.
class FixedClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime(QDate(2024, 3, 20), QTime(12, 0)); }
};

QJsonObject store(qint64 id, const QString &name)
{
    return {{u"id"_s, id}, {u"name"_s, name}, {u"type"_s, u"Shop"_s}};
}

// A row of one store's stock as it is nested in an item: it carries its store but, unlike a row of
// the stock list, no item of its own.
QJsonObject stockRow(qint64 id, const QJsonObject &in, double quantity, double price, const QString &updatedAt)
{
    return {
        {u"id"_s, id}, {u"quantity"_s, quantity}, {u"price"_s, price}, {u"updated_at"_s, updatedAt}, {u"store"_s, in}};
}

// The totals are derived to keep the checks easy to trace: the profit is 10 for each unit sold, so
// the sales of 2, 1 and 3 units in `Details` bring 20, 10 and 30, which is the 60 expected of the
// graph.
QJsonObject saleOn(qint64 id, const QString &date, double quantity, double unitPrice)
{
    return {{u"id"_s, id},
            {u"item_name"_s, u"Sugar 1kg"_s},
            {u"quantity"_s, quantity},
            {u"unit_price"_s, unitPrice},
            {u"total_price"_s, quantity * unitPrice},
            {u"total_profit"_s, quantity * 10},
            {u"date"_s, date}};
}

// The item the tests below share. Its stock rows stand oldest first, so the expected order appears
// only if the model sorts them. Its description is null, and the ADD movement has neither a source
// store nor a note, which covers the missing fields. Changing a number here changes the texts
// expected in tabsAreBuiltFromTheNestedLists().
const QJsonObject Details{
    {u"id"_s, 3},
    {u"name"_s, u"Sugar 1kg"_s},
    {u"description"_s, QJsonValue()},
    {u"minRestock"_s, 10},
    {u"inventories"_s, QJsonArray{stockRow(7, store(1, u"Central Shop"_s), 1200, 96.5, u"2024-03-01T08:00:00.000"_s),
                                  stockRow(8, store(3, u"Main Storage"_s), 42, 1500, u"2024-03-19T08:00:00.000"_s)}},
    {u"inventory_movement"_s, QJsonArray{QJsonObject{{u"id"_s, 31},
                                                     {u"quantity"_s, 20},
                                                     {u"price"_s, 96.5},
                                                     {u"movement_type"_s, u"TRANSFER"_s},
                                                     {u"note"_s, u"weekly restock"_s},
                                                     {u"created_at"_s, u"2024-03-19T08:05:00.000"_s},
                                                     {u"source_store"_s, store(3, u"Main Storage"_s)},
                                                     {u"destination_store"_s, store(1, u"Central Shop"_s)}},
                                         QJsonObject{{u"id"_s, 30},
                                                     {u"quantity"_s, 400},
                                                     {u"price"_s, 95},
                                                     {u"movement_type"_s, u"ADD"_s},
                                                     {u"created_at"_s, u"2024-03-01T07:00:00.000"_s},
                                                     {u"destination_store"_s, store(3, u"Main Storage"_s)}}}},
    {u"sales"_s,
     QJsonArray{saleOn(900, u"2024-03-19T15:30:00.000"_s, 2, 110), saleOn(899, u"2024-03-19T09:00:00.000"_s, 1, 110),
                saleOn(850, u"2024-03-12T10:00:00.000"_s, 3, 105.5)}},
};

// A successful envelope with a null message.
FakeHttpServer::Answer answer(const QJsonValue &data)
{
    return FakeHttpServer::envelope(200, QJsonValue(), data);
}

// A session in the form it has in the cache under "current": the signed-in person together with
// the token. Only the role differs between the tests.
QJsonObject member(const QString &role)
{
    return {{u"admin"_s,
             QJsonObject{{u"id"_s, 2}, {u"first_name"_s, u"Hana"_s}, {u"last_name"_s, u"T"_s}, {u"role"_s, role}}},
            {u"token"_s, u"t0k3n"_s}};
}

} // namespace

/// The item details: cache first, the server only when nothing is cached or the user asks,
/// what each role gets, and the tabs' contents built from the item's nested lists.
class TestItemDetails : public QObject
{
    Q_OBJECT

    struct Fixture : ClientHarness
    {
        // The clock is declared before the service that is handed it, because members are built in
        // this order.
        FixedClock clock;
        ItemDetailsService service{api, cache, clock};
        SessionController session{api, cache, token};
        StoreController stores{api, cache};

        // Builds a page that is wired up but not loaded; the tests start the load themselves to
        // decide when it runs. The model gets plain pointers to members of this fixture, so a page
        // must not outlive it; a page declared after the fixture is destroyed first.
        std::unique_ptr<ItemDetailsModel> page(qint64 itemId = 3)
        {
            auto model = std::make_unique<ItemDetailsModel>();
            model->setService(&service);
            model->setSession(&session);
            model->setStores(&stores);
            model->setItemId(itemId);
            return model;
        }

        // Works before or after page(): the model is connected to the same session object and has
        // to follow a change of role.
        void signInAs(const QString &role)
        {
            QCoro::waitFor(cache.write(u"current"_s, member(role)));
            QCoro::waitFor(session.restore());
        }
    };

private Q_SLOTS:
    void theServerIsAskedOnlyWhenNothingIsCachedOrTheUserReloads()
    {
        Fixture f;
        QVERIFY(f.ready());
        f.server.script({answer(Details)});
        auto first = f.page();
        QCoro::waitFor(first->loadTask(false));
        QVERIFY(first->loaded());
        QCOMPARE(first->name(), u"Sugar 1kg"_s);
        QCOMPARE(f.server.requests().size(), 1);
        QCOMPARE(f.server.requests().at(0).target, "/api/items/3"_ba);
        // One member of "items-info" per item, exactly as the server sent it.
        QCOMPARE(QCoro::waitFor(f.cache.read(u"items-info"_s)).toObject(), (QJsonObject{{u"3"_s, Details}}));

        // A second model starts without any data of its own, so a loaded item with the count still
        // at 1 shows that no further request was needed.
        auto again = f.page();
        QCoro::waitFor(again->loadTask(false));
        QVERIFY(again->loaded());
        QCOMPARE(f.server.requests().size(), 1);

        // With `true` the cached item no longer prevents the request. Only the count is checked
        // here; aFailedReloadKeepsTheCachedItem() covers what stays when such a reload fails.
        QCoro::waitFor(again->loadTask(true));
        QCOMPARE(f.server.requests().size(), 2);
        QVERIFY(f.notices.notices.isEmpty()); // the fetch is silent
    }

    // The last row is a successful answer whose data is a list where an object belongs; it has to
    // count as a failure just like an error status or a cut connection.
    void aFailedFetchWithNothingCachedLeavesTheItemNotLoaded_data()
    {
        QTest::addColumn<FakeHttpServer::Answer>("reply");
        QTest::addRow("not found") << FakeHttpServer::envelope(404, u"Item not found."_s, QJsonValue(), u"error"_s);
        QTest::addRow("no connection") << FakeHttpServer::close();
        QTest::addRow("not an item") << answer(QJsonArray{1, 2});
    }

    void aFailedFetchWithNothingCachedLeavesTheItemNotLoaded()
    {
        QFETCH(FakeHttpServer::Answer, reply);
        Fixture f;
        QVERIFY(f.ready());
        f.server.script({reply});
        auto page = f.page();
        QCoro::waitFor(page->loadTask(false));
        QVERIFY(!page->loaded());
        // The loading state has to end on failure too, or the page would go on waiting for an item
        // that is not coming.
        QVERIFY(!page->loading());
        QVERIFY(f.notices.notices.isEmpty());
        // The whole entry stays null: a failed fetch writes neither the bad answer nor an empty
        // object, so the next visit asks the server again.
        QVERIFY(QCoro::waitFor(f.cache.read(u"items-info"_s)).isNull());
    }

    void aFailedReloadKeepsTheCachedItem()
    {
        Fixture f;
        QVERIFY(f.ready());
        // Stored under the service's own key for item 3, so the page finds it just as if an
        // earlier fetch had saved it.
        QCoro::waitFor(f.cache.write(ItemDetailsService::keyOf(3), Details));
        f.server.script({FakeHttpServer::close()});
        auto page = f.page();
        QCoro::waitFor(page->loadTask(true));
        QVERIFY(page->loaded());
        // The two rows are the ones in the cached `Details`, since the server sent nothing.
        QCOMPARE(page->stock()->rowCount(), 2);
    }

    void whatEachRoleGets_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<bool>("canEdit");
        QTest::addColumn<bool>("canMoveStock");
        // What a manager and an employee have in common; only the head also gets the graph, placed
        // between the movements and the sales.
        const QStringList four{u"Inventory"_s, u"Movements"_s, u"Sales"_s, u"Description"_s};
        QTest::addRow("head") << u"Head"_s
                              << QStringList{u"Inventory"_s, u"Movements"_s, u"Graph"_s, u"Sales"_s, u"Description"_s}
                              << true << true;
        QTest::addRow("manager") << u"Manager"_s << four << false << true;
        QTest::addRow("employee") << u"Employee"_s << four << false << false;
    }

    void whatEachRoleGets()
    {
        QFETCH(QString, role);
        QFETCH(QStringList, tabs);
        QFETCH(bool, canEdit);
        QFETCH(bool, canMoveStock);
        Fixture f;
        QVERIFY(f.ready());
        auto page = f.page();
        // The role arrives after the page was built, so the checks below pass only if the model
        // takes up a session that changes under it.
        f.signInAs(role);
        QCOMPARE(page->tabs(), tabs);
        QCOMPARE(page->canEdit(), canEdit);
        QCOMPARE(page->canMoveStock(), canMoveStock);
        // Prices in the movement list go with the right to move stock: a head and a manager see
        // them, an employee does not.
        QCOMPARE(page->movements()->showPrices(), canMoveStock);
    }

    void transferIsOfferedUnlessThereIsExactlyOneStore_data()
    {
        QTest::addColumn<QJsonArray>("stores");
        QTest::addColumn<bool>("transfer");
        // An empty list still offers the transfer, so a condition such as "more than one store"
        // would be wrong here.
        QTest::addRow("no store") << QJsonArray{} << true;
        QTest::addRow("one store") << QJsonArray{store(1, u"Only"_s)} << false;
        QTest::addRow("two stores") << QJsonArray{store(1, u"A"_s), store(2, u"B"_s)} << true;
    }

    void transferIsOfferedUnlessThereIsExactlyOneStore()
    {
        QFETCH(QJsonArray, stores);
        QFETCH(bool, transfer);
        Fixture f;
        QVERIFY(f.ready());
        // The stores go through the cache into the controller before page() is called, so the
        // model finds the list ready when it is connected.
        QCoro::waitFor(f.cache.write(u"stores"_s, stores));
        QCoro::waitFor(f.stores.loadCached());
        QCOMPARE(f.page()->showTransfer(), transfer);
    }

    void tabsAreBuiltFromTheNestedLists()
    {
        Fixture f;
        QVERIFY(f.ready());
        f.server.script({answer(Details)});
        auto page = f.page();
        // The testers are attached before the load, so they also watch the models while the rows
        // come in. In this mode a broken model rule fails the test.
        QAbstractItemModelTester stockTester(page->stock(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester salesTester(page->sales(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester movementsTester(page->movements(),
                                                 QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCoro::waitFor(page->loadTask(false));

        // Stock: the most recently updated first, amounts written out.
        const ItemStockModel &stock = *page->stock();
        // Row 7 was updated on 1 March and row 8 on 19 March, so the order of `Details` is
        // reversed: Main Storage with its price of 1500 comes first.
        QCOMPARE(stock.rowCount(), 2);
        QCOMPARE(stock.index(0).data(ItemStockModel::StoreNameRole).toString(), u"Main Storage"_s);
        QCOMPARE(stock.index(0).data(ItemStockModel::PriceTextRole).toString(), u"1,500 BR"_s);
        QCOMPARE(stock.index(1).data(ItemStockModel::QuantityTextRole).toString(), u"1,200"_s);
        QCOMPARE(stock.index(1).data(ItemStockModel::PriceTextRole).toString(), u"96.5 BR"_s);

        // Sales: a heading per day, days in the order of their first sale.
        const ItemSalesModel &sales = *page->sales();
        // Flattens the sales into one text per row. Here a day's heading is a row of its own,
        // marked by HeadingRole, so the first sale is at index 1.
        QStringList rows;
        for (int row = 0; row < sales.rowCount(); ++row) {
            const QModelIndex index = sales.index(row);
            rows.append(index.data(ItemSalesModel::HeadingRole).toBool()
                            ? u"# "_s + index.data(ItemSalesModel::TitleRole).toString()
                            : index.data(ItemSalesModel::QuantityTextRole).toString() + u" = "_s +
                                  index.data(ItemSalesModel::TotalTextRole).toString());
        }
        // Two sales on 19 March share a heading, and the one on 12 March gets its own: three sales
        // make five rows. The last line is 3 × 105.5 = 316.5, with the fraction kept and the
        // currency only after the total.
        QCOMPARE(rows, QStringList({u"# Tue, Mar 19, 2024"_s, u"2 × 110 = 220 BR"_s, u"1 × 110 = 110 BR"_s,
                                    u"# Tue, Mar 12, 2024"_s, u"3 × 105.5 = 316.5 BR"_s}));
        // 15:30 is 09:30 in the day shift of the Ethiopian clock.
        QCOMPARE(sales.index(1).data(ItemSalesModel::TimeTextRole).toString(), u"09:30 D"_s);

        // Movements: the history's cards, grouped the same way and named after the item; the
        // prices wait for a head or a manager.
        const MovementListModel &movements = *page->movements();
        // Unlike the sales, the movements have no heading rows: the first movement of a day
        // carries the heading as a role. The two movements are therefore two rows, and index 0 is
        // already a card.
        const auto cards = [&movements] {
            QStringList out;
            for (int row = 0; row < movements.rowCount(); ++row) {
                const QModelIndex index = movements.index(row);
                const auto text = [&](int role) { return index.data(role).toString(); };
                if (index.data(MovementListModel::FirstOfDayRole).toBool())
                    out.append(u"# "_s + text(MovementListModel::DayHeaderRole));
                out.append(text(MovementListModel::TypeTextRole) + u' ' + text(MovementListModel::ItemNameRole) +
                           u" | "_s + text(MovementListModel::SourceNameRole) + u" > "_s +
                           text(MovementListModel::DestinationNameRole) + u" | "_s +
                           text(MovementListModel::QuantityTextRole) + u" × "_s +
                           text(MovementListModel::PriceTextRole) + u" | "_s + text(MovementListModel::TimeTextRole));
            }
            return out;
        };
        // Nobody is signed in yet, so the prices read "...". The ADD movement came from no store,
        // which leaves the place before ">" empty. Times here follow the 24-hour clock, not the
        // Ethiopian one the sales use.
        QCOMPARE(cards(),
                 QStringList({u"# Tue, Mar 19, 2024"_s,
                              u"TRANSFER Sugar 1kg | Main Storage > Central Shop | 20 × ... | 19-03-2024 08:05"_s,
                              u"# Fri, Mar 01, 2024"_s,
                              u"ADD Sugar 1kg |  > Main Storage | 400 × ... | 01-03-2024 07:00"_s}));
        QCOMPARE(movements.index(0).data(MovementListModel::TypeColorRole).toString(), u"#E91E63"_s);
        QCOMPARE(movements.index(0).data(MovementListModel::NoteRole).toString(), u"weekly restock"_s);
        // Signing in after the load has to change the prices already on show, without the item
        // being loaded again.
        f.signInAs(u"Manager"_s);
        QCOMPARE(movements.index(0).data(MovementListModel::PriceTextRole).toString(), u"96.5"_s);

        // The graph takes the same sales: 19 and 12 March are both in Megabit, which holds 1 April.
        QCOMPARE(page->graph()->sumText(), u"60"_s);
        // All three sales fall into this one month: 20 + 10 + 30 = 60, the same as the sum over
        // the graph. The figure is the profit, not the turnover.
        QCOMPARE(page->graph()->data(page->graph()->index(3), ItemGraph::ProfitRole).toDouble(), 60.0);

        // No description: the heading "No Description".
        QTextDocument description;
        // The HTML is read back through a text document, so the check rests on the text and the
        // heading level and not on how the tags are written.
        description.setHtml(page->descriptionHtml());
        QCOMPARE(description.toPlainText(), u"No Description"_s);
        QCOMPARE(description.begin().blockFormat().headingLevel(), 1);
        QCOMPARE(page->editTitle(), u"Update Sugar 1kg's Info!"_s);
    }

    // The texts differ only in the hint about "ADD", which a manager can follow and an employee
    // cannot.
    void missingNestedListsShowEmptyTabs_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("stockText");
        QTest::addRow("manager") << u"Manager"_s
                                 << u"This item is in no store's stock yet. Press \"ADD\" to bring some in."_s;
        QTest::addRow("employee") << u"Employee"_s << u"This item is in no store's stock yet."_s;
    }

    // A new item: every list tab says what it lacks, and only who may add stock is told how.
    void missingNestedListsShowEmptyTabs()
    {
        QFETCH(QString, role);
        QFETCH(QString, stockText);
        Fixture f;
        QVERIFY(f.ready());
        f.signInAs(role);
        // The nested lists are left out altogether, not sent empty; the item still has to count as
        // loaded.
        f.server.script({answer(QJsonObject{{u"id"_s, 3}, {u"name"_s, u"Bare"_s}, {u"description"_s, u"*x*"_s}})});
        auto page = f.page();
        // Before the load the status is Loading, so the page does not claim that the item has no
        // stock while that is still unknown.
        QCOMPARE(page->stockStatus()->state(), ListStatus::State::Loading);
        QCoro::waitFor(page->loadTask(false));
        QVERIFY(page->loaded());
        QCOMPARE(page->stock()->rowCount(), 0);
        QCOMPARE(page->sales()->rowCount(), 0);
        // Without sales the graph reports that it has no figures at all, which differs from a
        // graph full of zeros.
        QVERIFY(!page->graph()->figures());
        QCOMPARE(page->stockStatus()->text(), stockText);
        QCOMPARE(page->movementsStatus()->text(), u"No stock of this item has moved yet."_s);
        QCOMPARE(page->salesStatus()->text(), u"This item has not been sold yet."_s);
    }

    void aLoadEndingAfterThePageIsGoneChangesNothing()
    {
        Fixture f;
        QVERIFY(f.ready());
        f.server.script({answer(Details)});
        auto page = f.page();
        // The task is kept in a variable of its own, so it can still be waited for once the model
        // that started it is gone.
        auto running = page->loadTask(false);
        page.reset();
        // The fixture is still alive here, so the load can finish with the service, the cache and
        // the server in place; only the page is missing.
        QCoro::waitFor(running);
        // Whether the cache answered before the page went decides whether the server was asked
        // at all (the cache's worker races the reset); either way the load ends without
        // touching the gone page, and asks no more than once.
        QVERIFY(f.server.requests().size() <= 1);
    }
};

// QTextDocument needs the fonts of a GUI application, so the variant without a GUI would not do
// here.
QTEST_MAIN(TestItemDetails)
#include "tst_itemdetails.moc"
