// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/kit/liststatus.h"
#include "client/stock/stocklistmodel.h"
#include "client/stock/stockpagemodel.h"
#include "client/stock/stocksnapshot.h"
#include "client/stock/tests/stockfixture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Builds one inventory record as the server sends it. The item's id is ten times the record's, so
// record 1 holds item 10 and the two ids cannot be mixed up unnoticed. By default the minimum is
// 5, the price 10 and the last update 1 March 2024. Store 1 is Central Shop, and other ids are
// named Riverside Shop.
QJsonObject row(qint64 id, qint64 storeId, const QString &name, const QJsonValue &quantity,
                const QJsonValue &minRestock = 5, const QString &updated = u"2024-03-01T08:00:00.000"_s,
                const QJsonValue &lastSale = QJsonValue(), const QJsonValue &price = 10)
{
    QJsonObject item{{u"id"_s, id * 10}, {u"name"_s, name}, {u"minRestock"_s, minRestock}};
    // An item without a last sale has no sales key at all, which is how the tests describe an
    // unsold item.
    if (!lastSale.isNull())
        item.insert(u"sales"_s, QJsonArray{QJsonObject{{u"id"_s, id}, {u"date"_s, lastSale}}});
    return {{u"id"_s, id},
            {u"quantity"_s, quantity},
            {u"price"_s, price},
            {u"updated_at"_s, updated},
            {u"storeId"_s, storeId},
            {u"store"_s, StockFixture::store(storeId, storeId == 1 ? u"Central Shop"_s : u"Riverside Shop"_s)},
            {u"item"_s, item}};
}

// Item names from top to bottom, so that one comparison checks both which rows are shown and their
// order.
QStringList names(const StockListModel &model)
{
    QStringList out;
    for (int i = 0; i < model.rowCount(); ++i)
        out.append(model.data(model.index(i), StockListModel::ItemNameRole).toString());
    return out;
}

/// A page model that is open on the fixture, once its first list has been built.
struct OpenPage
{
    // Opens the page at once, so the server's answers, the stores and the signed-in user have to
    // be set up before this object is created.
    explicit OpenPage(StockFixture &f) : fixture(f)
    {
        model.setInventory(&f.inventory);
        model.setStores(&f.stores);
        model.setSession(&f.session);
        model.setClock(&f.clock);
        model.open();
    }
    /// Waits until the server has had `requests` requests, no fetch is running and the
    /// models show the list last set.
    bool settle(int requests = 1)
    {
        // The request count runs from the start of the test, so a refresh after opening waits for
        // 2. It is needed because `loading` is also false before a fetch has begun. The wait gives
        // up after a while and returns false, which is why callers put it inside QVERIFY.
        return QTest::qWaitFor([this, requests] {
            return fixture.server.requests().size() >= requests && model.settled() && !model.loading();
        });
    }
    // Only a reference, while the model holds pointers into the fixture; the fixture has to be
    // declared before the page and outlive it.
    StockFixture &fixture;
    StockPageModel model;
};

FakeHttpServer::Answer listAnswer(const QJsonArray &rows)
{
    return FakeHttpServer::envelope(200, QJsonValue(), rows);
}

} // namespace

/// The stock page's rules without a screen: shortages and their badge and sheet, the summary
/// and its masks, what each role and store count offers, the search, and when the server is
/// asked.
class TestStockPageModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A record is short when its quantity is at or below its minimum. A missing minimum counts as
    // 0, so a quantity of 0 is short and 0.5 is not; a missing quantity counts as 0 as well and is
    // short against 2. The 4.5 row shows that fractions are compared without rounding.
    void shortageTest_data()
    {
        QTest::addColumn<QJsonValue>("quantity");
        QTest::addColumn<QJsonValue>("minRestock");
        QTest::addColumn<bool>("isShort");
        QTest::addRow("5 of at least 5") << QJsonValue(5) << QJsonValue(5) << true;
        QTest::addRow("6 of at least 5") << QJsonValue(6) << QJsonValue(5) << false;
        QTest::addRow("0 with no minimum") << QJsonValue(0) << QJsonValue() << true;
        QTest::addRow("0.5 with no minimum") << QJsonValue(0.5) << QJsonValue() << false;
        QTest::addRow("no quantity") << QJsonValue() << QJsonValue(2) << true;
        QTest::addRow("4.5 of at least 4.5") << QJsonValue(4.5) << QJsonValue(4.5) << true;
    }

    void shortageTest()
    {
        QFETCH(QJsonValue, quantity);
        QFETCH(QJsonValue, minRestock);
        QFETCH(bool, isShort);
        // The leading :: picks the free function, because the fetched bool of the same name hides
        // it in this scope.
        QCOMPARE(::isShort(Inventory::fromJson(row(1, 1, u"Sugar"_s, quantity, minRestock))), isShort);
    }

    void badgeCountsTheShortRowsOfThePage_data()
    {
        QTest::addColumn<QJsonArray>("rows");
        QTest::addColumn<int>("badge");
        // Rice is at 0.5 with no minimum and is not short. In the last case it is at 0 with no
        // minimum and counts.
        QTest::addRow("none short") << QJsonArray{row(1, 1, u"Sugar"_s, 6), row(2, 1, u"Rice"_s, 0.5, QJsonValue())}
                                    << 0;
        QTest::addRow("one short") << QJsonArray{row(1, 1, u"Sugar"_s, 5), row(2, 1, u"Rice"_s, 9)} << 1;
        QTest::addRow("two short") << QJsonArray{row(1, 1, u"Sugar"_s, 5), row(2, 1, u"Rice"_s, 0, QJsonValue())} << 2;
    }

    void badgeCountsTheShortRowsOfThePage()
    {
        QFETCH(QJsonArray, rows);
        QFETCH(int, badge);
        StockFixture f;
        QVERIFY(f.ready());
        f.signIn(u"Head"_s);
        f.server.script({listAnswer(rows)});
        OpenPage page(f);
        QVERIFY(page.settle());
        // Badge, sheet and heading have to agree on the same number. The heading keeps the plural
        // for one as well: "1 Items".
        QCOMPARE(page.model.shortageCount(), badge);
        QCOMPARE(page.model.shortage()->count(), badge);
        QCOMPARE(page.model.shortageHeading(), QString::number(badge) + u" Items"_s);
    }

    void summaryFiguresAreMaskedUntilToggled()
    {
        StockFixture f;
        QVERIFY(f.ready());
        f.signIn(u"Head"_s);
        // 1,200 × 2.5 + 3 × 10 + nothing × 10; the missing quantity counts as 0.
        f.server.script({listAnswer({row(1, 1, u"Sugar"_s, 1200, 5, u"2024-03-01T08:00:00.000"_s, QJsonValue(), 2.5),
                                     row(2, 1, u"Rice"_s, 3), row(3, 1, u"Salt"_s, QJsonValue())})});
        OpenPage page(f);
        QVERIFY(page.settle());
        // The masks do not follow the figures: the worth turns out to be 3,030, yet its mask has
        // six places.
        QCOMPARE(page.model.typesText(), u"###"_s);
        QCOMPARE(page.model.quantityText(), u"#,###"_s);
        QCOMPARE(page.model.worthText(), u"###,###"_s);

        // The indexes stand for types, quantity and worth, in that order; each figure is revealed
        // on its own.
        page.model.toggleFigureAt(0);
        page.model.toggleFigureAt(1);
        page.model.toggleFigureAt(2);
        // Salt counts as a type although it has no quantity. The quantities add up to 1,200 + 3 +
        // 0 = 1,203 and the worth to 3,000 + 30 + 0 = 3,030.
        QCOMPARE(page.model.typesText(), u"3"_s);
        QCOMPARE(page.model.quantityText(), u"1,203"_s);
        QCOMPARE(page.model.worthText(), u"3,030"_s);

        // A new list keeps what is revealed; a second toggle masks again.
        page.model.refresh(true, true);
        QVERIFY(page.settle(2));
        QCOMPARE(page.model.quantityText(), u"1,203"_s);
        page.model.toggleFigureAt(1);
        QCOMPARE(page.model.quantityText(), u"#,###"_s);
        // Masking the quantity again leaves the number of types revealed.
        QCOMPARE(page.model.typesText(), u"3"_s);
    }

    // Transferring takes two stores and adding takes one, whatever the role. The summary is for
    // head and manager, while its worth and the switch to the purchase price are for the head
    // alone.
    void whatEachRoleAndStoreCountOffers_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<int>("storeCount");
        QTest::addColumn<bool>("summary");
        QTest::addColumn<bool>("worth");
        QTest::addColumn<bool>("canTransfer");
        QTest::addColumn<bool>("canAdd");
        QTest::addColumn<bool>("canSwitch");
        QTest::addRow("head, no store") << u"Head"_s << 0 << true << true << false << false << true;
        QTest::addRow("head, one store") << u"Head"_s << 1 << true << true << false << true << true;
        QTest::addRow("head, two stores") << u"Head"_s << 2 << true << true << true << true << true;
        QTest::addRow("manager, two stores") << u"Manager"_s << 2 << true << false << true << true << false;
        QTest::addRow("employee, two stores") << u"Employee"_s << 2 << false << false << true << true << false;
    }

    void whatEachRoleAndStoreCountOffers()
    {
        QFETCH(QString, role);
        QFETCH(int, storeCount);
        QFETCH(bool, summary);
        QFETCH(bool, worth);
        QFETCH(bool, canTransfer);
        QFETCH(bool, canAdd);
        QFETCH(bool, canSwitch);
        StockFixture f;
        QVERIFY(f.ready());
        QJsonArray stores;
        for (int i = 1; i <= storeCount; ++i)
            stores.append(StockFixture::store(i, u"Store %1"_s.arg(i)));
        // The stores are in place before the user signs in and the page opens, so the page starts
        // with the store count under test.
        f.setStores(stores);
        f.signIn(role);
        f.server.script({listAnswer({row(1, 1, u"Sugar"_s, 8)})});
        OpenPage page(f);
        QVERIFY(page.settle());
        QCOMPARE(page.model.showSummary(), summary);
        // Compared with the same expected value as the summary: the action bar is offered to the
        // same roles.
        QCOMPARE(page.model.showActionBar(), summary);
        QCOMPARE(page.model.showWorth(), worth);
        QCOMPARE(page.model.canTransfer(), canTransfer);
        QCOMPARE(page.model.canAdd(), canAdd);

        // Only the head switches a card to its purchase price.
        StockListModel *list = page.model.list();
        // The call is made for each role. Where it is not allowed it has no effect, and the card
        // goes on showing its stock of 8 instead of the price of 10.
        list->switchFigure(0);
        QCOMPARE(list->data(list->index(0), StockListModel::FigureTextRole).toString(),
                 canSwitch ? u"Purchased 10"_s : u"Stock 8"_s);
    }

    // Choosing a store has to change the sentence at once, so the second text is read without
    // waiting and without another fetch.
    void noShortageTextNamesTheChosenStore()
    {
        StockFixture f;
        QVERIFY(f.ready());
        f.setStores({StockFixture::store(1, u"Central Shop"_s), StockFixture::store(2, u"Riverside Shop"_s)});
        f.signIn(u"Head"_s);
        f.server.script({listAnswer({row(1, 1, u"Sugar"_s, 8)})});
        OpenPage page(f);
        QVERIFY(page.settle());
        QCOMPARE(page.model.shortageCount(), 0);
        QCOMPARE(page.model.noShortageText(), u"There is no shortage in any inventory!"_s);
        f.stores.chooseStore(1);
        QCOMPARE(page.model.noShortageText(), u"There is no shortage in Central Shop's inventory!"_s);
    }

    void shortageSheetShowsTheLatestSoldFirstAndUnsoldLast()
    {
        StockFixture f;
        QVERIFY(f.ready());
        f.signIn(u"Head"_s);
        // Rows are ordered by last sale, latest first. "Unsold" has the most recent update but no
        // sale, so it goes last. "Plenty" was sold most recently of all but has 50 against a
        // minimum of 5, so it stays off the sheet.
        f.server.script({listAnswer({
            row(1, 1, u"Unsold"_s, 1, 5, u"2024-03-10T08:00:00.000"_s),
            row(2, 1, u"Sold long ago"_s, 1, 5, u"2024-03-01T08:00:00.000"_s, u"2024-01-02T10:00:00.000"_s),
            row(3, 1, u"Plenty"_s, 50, 5, u"2024-03-01T08:00:00.000"_s, u"2024-03-19T10:00:00.000"_s),
            row(4, 1, u"Sold lately"_s, 2, 5, u"2024-02-01T08:00:00.000"_s, u"2024-03-18T10:00:00.000"_s),
        })});
        OpenPage page(f);
        QVERIFY(page.settle());
        QCOMPARE(names(*page.model.shortage()), (QStringList{u"Sold lately"_s, u"Sold long ago"_s, u"Unsold"_s}));
    }

    void searchKeepsNamePrefixesNewestFirstAndClearsWithANewList()
    {
        StockFixture f;
        QVERIFY(f.ready());
        // Signed in as the head because the figure switched further down does not react for other
        // roles.
        f.signIn(u"Head"_s);
        // The records are not in order of update, so the sorted list cannot come out right by
        // chance. "Brown sugar" contains the search text without starting with it.
        const QJsonArray rows{row(1, 1, u"Sugar 1kg"_s, 8, 5, u"2024-03-01T08:00:00.000"_s),
                              row(2, 1, u"Salt"_s, 8, 5, u"2024-03-20T08:00:00.000"_s),
                              row(3, 1, u"Brown sugar"_s, 8, 5, u"2024-03-05T08:00:00.000"_s),
                              row(4, 1, u"Sugar cubes"_s, 8, 5, u"2024-03-10T08:00:00.000"_s)};
        f.server.script({listAnswer(rows)});
        OpenPage page(f);
        QVERIFY(page.settle());
        StockListModel *list = page.model.list();
        QAbstractItemModelTester tester(list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Without a search the latest update comes first: 20, 10, 5 and then 1 March.
        QCOMPARE(names(*list), (QStringList{u"Salt"_s, u"Sugar cubes"_s, u"Brown sugar"_s, u"Sugar 1kg"_s}));
        // Updated today (by the application clock): the green border.
        QVERIFY(list->data(list->index(0), StockListModel::UpdatedTodayRole).toBool());
        QVERIFY(!list->data(list->index(1), StockListModel::UpdatedTodayRole).toBool());

        // Case does not matter, and the text has to match the start of the whole name: "Brown
        // sugar" drops out although its second word matches.
        list->setSearch(u"SUG"_s);
        QCOMPARE(names(*list), (QStringList{u"Sugar cubes"_s, u"Sugar 1kg"_s}));
        // Found inside three of the names but at the start of none, so nothing is left.
        list->setSearch(u"ugar"_s);
        QCOMPARE(list->count(), 0);
        // Leaves a search and a switched card behind for the refresh to clear. Salt is row 0 under
        // this search and in the full list, so the figure read at the end belongs to the card that
        // was switched.
        list->setSearch(u"s"_s);
        list->switchFigure(0);

        page.model.refresh(false, true);
        QVERIFY(page.settle(2));
        QCOMPARE(list->search(), QString());
        QCOMPARE(list->count(), 4);
        QCOMPARE(list->data(list->index(0), StockListModel::FigureTextRole).toString(), u"Stock 8"_s);
    }

    // The page holds the records of all stores and narrows them itself, so moving between stores
    // leaves the request count at 1.
    void choosingAStoreRefiltersTheCacheWithoutAServerCall()
    {
        StockFixture f;
        QVERIFY(f.ready());
        f.setStores({StockFixture::store(1, u"Central Shop"_s), StockFixture::store(2, u"Riverside Shop"_s)});
        f.signIn(u"Head"_s);
        f.server.script({listAnswer({row(1, 1, u"Sugar"_s, 8), row(2, 2, u"Rice"_s, 8), row(3, 2, u"Salt"_s, 1)})});
        OpenPage page(f);
        QVERIFY(page.settle());
        QCOMPARE(page.model.list()->count(), 3);
        QCOMPARE(f.server.requests().size(), 1);

        f.stores.chooseStore(2);
        // Waited for, as the rows may be rebuilt a little after the choice is made.
        QTRY_COMPARE(names(*page.model.list()), (QStringList{u"Rice"_s, u"Salt"_s}));
        // The badge follows the chosen store as well: Salt, with 1 against a minimum of 5, is the
        // short one in store 2.
        QCOMPARE(page.model.shortageCount(), 1);
        f.stores.chooseAll();
        QTRY_COMPARE(page.model.list()->count(), 3);
        QCOMPARE(f.server.requests().size(), 1);
    }

    void openingShowsTheCacheThenTheServersList()
    {
        StockFixture f;
        QVERIFY(f.ready());
        f.signIn(u"Head"_s);
        // waitFor() runs the event loop until the write is done; the page opens only afterwards,
        // so the stored list is there for it to find.
        QCoro::waitFor(f.cache.write(u"inventory"_s, QJsonArray{row(1, 1, u"Cached"_s, 8)}));
        // The server keeps the request without answering, so the row that appears can only come
        // from the cache.
        f.server.script({FakeHttpServer::hang()});
        OpenPage page(f);
        QTRY_COMPARE(names(*page.model.list()), QStringList{u"Cached"_s});
        // Showing cached rows does not end the load: the request is still under way.
        QVERIFY(page.model.loading());
        QVERIFY(f.noticeTexts().isEmpty());
    }

    /// A purchase made on another screen (an item's details over the page) fetches the list
    /// again; the open page shows it without a fetch of its own, and a closed page ignores it.
    void aListFetchedElsewhereReachesTheOpenPage()
    {
        StockFixture f;
        QVERIFY(f.ready());
        f.signIn(u"Head"_s);
        // The answers serve the opening list, the purchase, and the list fetched again after it,
        // in that order.
        f.server.script({listAnswer({row(1, 1, u"Sugar"_s, 27)}), FakeHttpServer::envelope(200, QJsonValue(), true),
                         listAnswer({row(1, 1, u"Sugar"_s, 32)})});
        OpenPage page(f);
        QVERIFY(page.settle());

        // Called on the inventory, not on the page. The page takes no part in the purchase and has
        // to notice the new list by itself.
        QVERIFY(QCoro::waitFor(f.inventory.addStock(1, 10, Number(5), Number(96), std::nullopt)));
        QTRY_COMPARE(page.model.list()->data(page.model.list()->index(0), StockListModel::QuantityInputRole).toString(),
                     u"32"_s);
        QVERIFY(page.settle(3));
        // Opening, purchase and one new list make three; a fetch of the page's own would be a
        // fourth.
        QCOMPARE(f.server.requests().size(), 3);

        page.model.close();
        f.server.script({FakeHttpServer::envelope(200, QJsonValue(), true), listAnswer({row(1, 1, u"Sugar"_s, 40)})});
        QVERIFY(QCoro::waitFor(f.inventory.addStock(1, 10, Number(8), Number(96), std::nullopt)));
        // The purchase and its new list are two requests more, 3 + 2 = 5. The inventory fetches
        // again whether or not a page is open.
        QTRY_COMPARE(f.server.requests().size(), 5);
        QVERIFY(f.quiet());
        // The new list says 40, but the closed page keeps the 32 it had; the quiet spell before
        // gives a late update time to show up.
        QCOMPARE(page.model.list()->data(page.model.list()->index(0), StockListModel::QuantityInputRole).toString(),
                 u"32"_s);
    }

    void aFailedRefreshKeepsTheRowsShown()
    {
        StockFixture f;
        QVERIFY(f.ready());
        f.signIn(u"Head"_s);
        f.server.script({listAnswer({row(1, 1, u"Sugar"_s, 8)}),
                         FakeHttpServer::envelope(500, u"Broken"_s, QJsonValue(), u"error"_s)});
        OpenPage page(f);
        QVERIFY(page.settle());
        page.model.refresh(false, true);
        QVERIFY(page.settle(2));
        // The failure is told in a notice while the rows of the last good answer stay, so a failed
        // refresh does not blank the page.
        QCOMPARE(names(*page.model.list()), QStringList{u"Sugar"_s});
        QCOMPARE(f.noticeTexts(), QStringList{u"Broken"_s});
    }

    // Each case fixes role, stores, chosen store, answer and search, and names the state and text
    // they must lead to. A chosen store of -1 means that none is chosen.
    void whatTheListAreaSays_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QJsonArray>("stores");
        QTest::addColumn<qint64>("chosen");
        QTest::addColumn<FakeHttpServer::Answer>("answer");
        QTest::addColumn<QString>("search");
        QTest::addColumn<ListStatus::State>("state");
        QTest::addColumn<QString>("text");
        const QJsonArray two{StockFixture::store(1, u"Central Shop"_s), StockFixture::store(2, u"Riverside Shop"_s)};
        const auto sugar = listAnswer({row(1, 1, u"Sugar"_s, 8)});
        const auto failure = FakeHttpServer::envelope(500, u"Broken"_s, QJsonValue(), u"error"_s);
        using State = ListStatus::State;
        QTest::addRow("rows") << u"Head"_s << two << qint64(-1) << sugar << QString() << State::Shown << QString();
        QTest::addRow("a prefix that matches")
            << u"Head"_s << two << qint64(-1) << sugar << u"su"_s << State::Shown << QString();
        QTest::addRow("a search without a match")
            << u"Head"_s << two << qint64(-1) << sugar << u"xyz"_s << State::NoMatch << u"No item matches 'xyz'"_s;
        // For an empty store the sentence names the store, and the hint about "ADD" is added for
        // the head but not for the employee.
        QTest::addRow("an empty store, for the head")
            << u"Head"_s << two << qint64(2) << listAnswer({}) << QString() << State::Empty
            << u"Riverside Shop has no stock yet. Press \"ADD\" to bring items in."_s;
        QTest::addRow("an empty store, for an employee")
            << u"Employee"_s << two << qint64(1) << listAnswer({}) << QString() << State::Empty
            << u"Central Shop has no stock yet."_s;
        QTest::addRow("no store chosen, nothing anywhere")
            << u"Manager"_s << two << qint64(-1) << listAnswer({}) << QString() << State::Empty
            << u"No store has stock yet. Press \"ADD\" to bring items in."_s;
        // Without any store the text says so and leaves out the hint, even for the head.
        QTest::addRow("no store at all") << u"Head"_s << QJsonArray() << qint64(-1) << listAnswer({}) << QString()
                                         << State::Empty << u"There is no store yet, so there is no stock to show."_s;
        // The fixture's cache is not filled here, so the failed answer leaves no rows to fall back
        // on and the state is Failed, not Empty.
        QTest::addRow("nothing cached and the server fails")
            << u"Head"_s << two << qint64(-1) << failure << QString() << State::Failed << u"Error Occured!"_s;
    }

    void whatTheListAreaSays()
    {
        QFETCH(QString, role);
        QFETCH(QJsonArray, stores);
        QFETCH(qint64, chosen);
        QFETCH(FakeHttpServer::Answer, answer);
        QFETCH(QString, search);
        QFETCH(ListStatus::State, state);
        QFETCH(QString, text);
        StockFixture f;
        QVERIFY(f.ready());
        f.setStores(stores);
        // Chosen before the page is created, so the page opens on that store and does not have to
        // switch to it.
        if (chosen >= 0)
            f.stores.chooseStore(chosen);
        f.signIn(role);
        f.server.script({answer});
        OpenPage page(f);
        QVERIFY(page.settle());
        // Set only after the list has arrived, because a new list clears the search.
        page.model.list()->setSearch(search);
        QCOMPARE(page.model.status()->state(), state);
        QCOMPARE(page.model.status()->text(), text);
    }

    // With nothing cached and the answer outstanding there is nothing to show, so the state is
    // Loading and has no text of its own.
    void theFirstListSpins()
    {
        StockFixture f;
        QVERIFY(f.ready());
        f.signIn(u"Head"_s);
        f.server.script({FakeHttpServer::hang()});
        OpenPage page(f);
        QTRY_VERIFY(page.model.loading());
        QCOMPARE(page.model.status()->state(), ListStatus::State::Loading);
        QCOMPARE(page.model.status()->text(), QString());
    }

    void aClosedPageChangesNothing()
    {
        StockFixture f;
        QVERIFY(f.ready());
        f.signIn(u"Head"_s);
        // The answer is held back so that the page can be closed in the middle of a load.
        f.server.script({FakeHttpServer::hang()});
        OpenPage page(f);
        QTRY_VERIFY(page.model.loading());
        page.model.close();
        // Closing ends the loading state at once, although the request has had no answer.
        QVERIFY(!page.model.loading());
        // On a closed page a change of store must not start a fetch; the count stays at the one
        // request sent on opening.
        f.stores.chooseStore(3);
        QVERIFY(f.quiet());
        QCOMPARE(f.server.requests().size(), 1);
    }
};

// These tests drive the models alone, so an application without a GUI is enough. The include below
// brings in the moc output that the Q_OBJECT class above needs in order to link.
QTEST_GUILESS_MAIN(TestStockPageModel)
#include "tst_stockpagemodel.moc"
