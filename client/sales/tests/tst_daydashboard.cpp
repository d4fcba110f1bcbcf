// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/calendar/currentdateoptions.h"
#include "client/sales/daydashboardmodel.h"
#include "client/sales/saledays.h"
#include "client/sales/salesservice.h"
#include "client/session/appclock.h"
#include "client/session/sessioncontroller.h"
#include "client/shop/storecontroller.h"
#include "client/storage/settingscontroller.h"
#include "tests/support/clientharness.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace {

// The unit figures are derived from the totals, so quantity must not be zero: quantity 2, total
// 200 and profit 40 give a unit price of 100 and a unit profit of 20. "date" is the same for every
// row, so sales differ in time by created_at alone.
QJsonObject saleJson(qint64 id, qint64 storeId, qint64 itemId, qint64 sellerId, const QString &seller, double quantity,
                     double total, double profit, const QString &createdAt, bool deleted = false)
{
    return QJsonObject{
        {u"id"_s, id},
        {u"item_name"_s, u"Item "_s + QString::number(itemId)},
        {u"admin_name"_s, seller},
        {u"quantity"_s, quantity},
        {u"unit_price"_s, total / quantity},
        {u"total_price"_s, total},
        {u"unit_profit"_s, profit / quantity},
        {u"total_profit"_s, profit},
        {u"date"_s, u"2025-03-05T09:00:00.000"_s},
        {u"created_at"_s, createdAt},
        {u"isDeleted"_s, deleted},
        {u"storeId"_s, storeId},
        {u"itemsId"_s, itemId},
        {u"adminId"_s, sellerId},
    };
}

// Rows 1 to 4 are the live sales of store 2: quantities 2 + 5 + 1 + 1 = 9, totals 200 + 100 + 100
// + 50 = 450, profits 40 - 10 + 20 + 5 = 55. Row 5 is deleted and carries the largest amounts, and
// row 6 belongs to store 3, so counting either one changes the figures. Row 4 has the last id of
// store 2's live sales but the earliest time, and seller 12 appears under two names.
const QJsonArray theDay{
    saleJson(1, 2, 7, 11, u"Abel"_s, 2, 200, 40, u"2025-03-05T08:00:00.000"_s),
    saleJson(2, 2, 8, 12, u"Sara"_s, 5, 100, -10, u"2025-03-05T09:30:00.000"_s),
    saleJson(3, 2, 7, 11, u"Abel"_s, 1, 100, 20, u"2025-03-05T10:15:00.000"_s),
    saleJson(4, 2, 9, 12, u"Sara K."_s, 1, 50, 5, u"2025-03-05T07:00:00.000"_s),
    saleJson(5, 2, 9, 11, u"Abel"_s, 9, 900, 90, u"2025-03-05T11:00:00.000"_s, true),
    saleJson(6, 3, 9, 13, u"Other shop"_s, 1, 10, 1, u"2025-03-05T11:30:00.000"_s),
};

QList<Sale> salesOf(const QJsonArray &array, std::optional<qint64> storeId = std::nullopt)
{
    return SalesService::readSales(array, storeId);
}

// Id 11 is Abel's seller id in theDay, and the first name is what the greeting shows. The role is
// the one part that varies between cases.
QJsonObject sessionOf(const QString &role)
{
    return QJsonObject{
        {u"admin"_s, QJsonObject{{u"id"_s, 11}, {u"first_name"_s, u"Abel"_s}, {u"role"_s, role}}},
        {u"token"_s, u"t"_s},
    };
}

} // namespace

/// The day dashboard and the day tabs: the summary, sellers and latest sales of a day's
/// list, the masks of profit and cash, what heads alone see, the greeting, and reloading
/// from the cache and the server.
class TestDayDashboard : public QObject
{
    Q_OBJECT

    struct Fixture : ClientHarness
    {
        // The time stands still at noon on the date of theDay, so isToday() gives the same answer
        // whatever the machine's date is.
        AppClock clock{[] { return QDateTime(QDate(2025, 3, 5), QTime(12, 0)); }, [] { return qint64(0); }};
        // Members are built in the order they are declared and destroyed in reverse. Each object
        // here must therefore follow the ones it takes by reference, and the board stays last so
        // that it goes before the services it points to.
        StoreController stores{api, cache};
        SettingsController settings{cache};
        SessionController session{api, cache, token};
        SalesService sales{api, cache, stores};
        DayDashboardModel board;

        explicit Fixture(const QString &role = u"Head"_s)
        {
            // The cache must be filled before restore() and loadCached() run. waitFor blocks until
            // each coroutine has ended, so a step can rely on the one before it.
            QCoro::waitFor(cache.write(u"current"_s, sessionOf(role)));
            QCoro::waitFor(session.restore());
            QCoro::waitFor(cache.write(u"stores"_s, QJsonArray{QJsonObject{{u"id"_s, 2}, {u"name"_s, u"Shop 2"_s}},
                                                               QJsonObject{{u"id"_s, 3}, {u"name"_s, u"Shop 3"_s}}}));
            QCoro::waitFor(stores.loadCached());
            // setProperty looks the property up by its string name at run time, so renaming it in
            // the model breaks this line without a compile error.
            board.setProperty("sales", QVariant::fromValue(&sales));
            board.setStores(&stores);
            board.setProperty("settings", QVariant::fromValue(&settings));
            board.setSession(&session);
            board.setClock(&clock);
            board.setDay(clock.now());
        }
    };

private Q_SLOTS:
    // Qt Test runs this before each test function and each data row. A toggle only flips, so the
    // state is read first: an unconditional call would unmask what is already masked. A temporary
    // model is enough because the state belongs to the class.
    void init()
    {
        // The masks are shared by every dashboard of the run; each case starts masked.
        if (DayDashboardModel::profitShown())
            DayDashboardModel().toggleProfit();
        if (DayDashboardModel::cashShown())
            DayDashboardModel().toggleCash();
    }

    // Deleted sales count nowhere; the latest two are the newest made; sellers by quantity.
    void summaryOfTheDay()
    {
        Fixture f;
        // A failing QVERIFY returns only from the function that holds it, so the check stands in
        // each test and not in the fixture's constructor.
        QVERIFY(f.ready());
        f.board.dayList().set(salesOf(theDay, 2));
        QCOMPARE(f.board.recordsText(), u"Records  4"_s);
        QVERIFY(f.board.hasSales());
        QCOMPARE(f.board.profitText(), u"#,###"_s);
        QCOMPARE(f.board.cashText(), u"##,###"_s);
        // Types counts distinct items: 7, 8 and 9, although item 7 was sold twice.
        QCOMPARE(f.board.typesText(), u"3"_s);
        QCOMPARE(f.board.quantityText(), u"9"_s);
        // The percentage and the label stay readable while both amounts are masked. 12.222… is
        // shown with two decimals.
        QCOMPARE(f.board.percentageText(), u"12.22 %"_s); // 55 × 100 ÷ 450
        QCOMPARE(f.board.profitLabel(), u"Profit"_s);

        // Each toggle announces the change once, before it returns, so the count can be compared
        // without waiting.
        QSignalSpy changed(&f.board, &DayDashboardModel::summaryChanged);
        f.board.toggleProfit();
        f.board.toggleCash();
        QCOMPARE(changed.size(), 2);
        QCOMPARE(f.board.profitText(), u"55"_s);
        QCOMPARE(f.board.cashText(), u"450"_s);

        // By created_at, sale 3 (10:15) comes before sale 2 (09:30). Deleted sale 5 (11:00) would
        // lead the list if it counted.
        SaleListModel *latest = f.board.latest();
        QCOMPARE(latest->rowCount(), 2);
        QCOMPARE(latest->index(0).data(SaleListModel::SaleIdRole).toLongLong(), 3);
        QCOMPARE(latest->index(1).data(SaleListModel::SaleIdRole).toLongLong(), 2);

        QVERIFY(f.board.showSellers());
        const QVariantList sellers = f.board.sellers();
        // Sellers are grouped by id and not by name: seller 12 has 5 + 1 = 6 under two spellings,
        // seller 11 has 2 + 1 = 3. With the deleted 9 items Abel would have 12 and come first.
        QCOMPARE(sellers.size(), 2);
        // Sara sold 6 items; her name is the one on her earliest sale of the shown order.
        QCOMPARE(sellers.at(0).toMap().value(u"name"_s).toString(), u"Sara K."_s);
        QCOMPARE(sellers.at(0).toMap().value(u"badge"_s).toString(), u"6 items"_s);
        QCOMPARE(sellers.at(1).toMap().value(u"badge"_s).toString(), u"3 items"_s);
    }

    void summaryFigures_data()
    {
        QTest::addColumn<QJsonArray>("day");
        QTest::addColumn<QString>("profitLabel");
        QTest::addColumn<bool>("profitNegative");
        QTest::addColumn<QString>("percentage");
        QTest::addColumn<bool>("hasSales");
        QTest::addRow("no sales") << QJsonArray{} << u"Profit"_s << false << u"0 %"_s << false;
        // A day holding nothing but deleted sales must look exactly like an empty one. With a
        // total of zero there is nothing to divide by, and the text is "0 %".
        QTest::addRow("only deleted sales")
            << QJsonArray{saleJson(5, 2, 9, 11, u"Abel"_s, 9, 900, 90, u"2025-03-05T11:00:00.000"_s, true)}
            << u"Profit"_s << false << u"0 %"_s << false;
        // -10 × 100 ÷ 100 = -10, and a whole result is shown without decimals.
        QTest::addRow("a loss") << QJsonArray{saleJson(2, 2, 8, 12, u"Sara"_s, 5, 100, -10,
                                                       u"2025-03-05T09:30:00.000"_s)}
                                << u"Loss"_s << true << u"-10 %"_s << true;
    }

    void summaryFigures()
    {
        QFETCH(QJsonArray, day);
        QFETCH(QString, profitLabel);
        QFETCH(bool, profitNegative);
        QFETCH(QString, percentage);
        QFETCH(bool, hasSales);
        Fixture f;
        QVERIFY(f.ready());
        f.board.dayList().set(salesOf(day));
        QCOMPARE(f.board.profitLabel(), profitLabel);
        QCOMPARE(f.board.profitNegative(), profitNegative);
        QCOMPARE(f.board.percentageText(), percentage);
        QCOMPARE(f.board.hasSales(), hasSales);
        QCOMPARE(f.board.showSellers(), hasSales);
        // No data row holds more than one live sale, so the expected count is either 1 or 0.
        QCOMPARE(f.board.recordsText(), u"Records  "_s + QString::number(hasSales ? 1 : 0));
    }

    // Cash is what came in: what each sale was paid at the time and the payments of the day;
    // the credit card shows what the sales left owing and what was paid against old debts.
    void creditAndPaymentsBesideTheCash_data()
    {
        QTest::addColumn<QJsonArray>("day");
        QTest::addColumn<QJsonArray>("payments");
        QTest::addColumn<QString>("cash");
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("percentage");
        const auto onCredit = [](qint64 id, double total, double paid, bool deleted = false) {
            QJsonObject sale =
                saleJson(id, 2, 7, 11, u"Abel"_s, 1, total, total / 10, u"2025-03-05T08:00:00.000"_s, deleted);
            sale.insert(u"customer_id"_s, 4);
            sale.insert(u"paid"_s, paid);
            return sale;
        };
        const auto payment = [](qint64 id, double amount, qint64 store, bool deleted = false) {
            return QJsonObject{{u"id"_s, id}, {u"amount"_s, amount}, {u"storeId"_s, store}, {u"isDeleted"_s, deleted}};
        };
        QTest::addRow("sales paid in full")
            << QJsonArray{theDay.at(0)} << QJsonArray{} << u"200"_s << u"0"_s << u"0"_s << u"20 %"_s;
        QTest::addRow("part paid") << QJsonArray{onCredit(1, 100, 40)} << QJsonArray{} << u"40"_s << u"60"_s << u"0"_s
                                   << u"10 %"_s;
        QTest::addRow("payments of the day, not deleted ones nor another store's")
            << QJsonArray{onCredit(1, 100, 0)}
            << QJsonArray{payment(1, 25.5, 2), payment(2, 99, 2, true), payment(3, 7, 3)} << u"25.5"_s << u"100"_s
            << u"25.5"_s << u"10 %"_s;
        QTest::addRow("a deleted credit sale gives no credit")
            << QJsonArray{onCredit(1, 100, 0, true), theDay.at(2)} << QJsonArray{} << u"100"_s << u"0"_s << u"0"_s
            << u"20 %"_s;
        QTest::addRow("tenths that add up")
            << QJsonArray{onCredit(1, 0.3, 0.1), onCredit(2, 0.3, 0.2)}
            << QJsonArray{payment(1, 0.1, 2), payment(2, 0.2, 2)} << u"0.6"_s << u"0.3"_s << u"0.3"_s << u"10 %"_s;
    }

    void creditAndPaymentsBesideTheCash()
    {
        QFETCH(QJsonArray, day);
        QFETCH(QJsonArray, payments);
        QFETCH(QString, cash);
        QFETCH(QString, credit);
        QFETCH(QString, received);
        QFETCH(QString, percentage);
        Fixture f;
        QVERIFY(f.ready());
        f.stores.chooseStore(2);
        CreditService service{f.api, f.cache};
        f.board.setCredit(&service);
        QCoro::waitFor(f.cache.write(u"sales.2025-03-05"_s, day));
        QCoro::waitFor(f.cache.write(CreditService::paymentsKey(QDate(2025, 3, 5)), payments));
        f.board.open();
        f.board.toggleCash();
        QTRY_COMPARE(f.board.cashText(), cash);
        QCOMPARE(f.board.creditGivenText(), credit);
        QCOMPARE(f.board.paymentsText(), received);
        QCOMPARE(f.board.showCredit(), credit != u"0"_s || received != u"0"_s);
        QCOMPARE(f.board.percentageText(), percentage); // of the sales' total, whatever was paid
        QVERIFY(f.server.requests().isEmpty());         // offline
    }

    // A sale card names the customer of a sale on credit and what they still owe of it; a sale
    // that names a customer but was paid in full is no credit.
    void saleCardsShowTheirCredit()
    {
        Fixture f;
        QVERIFY(f.ready());
        QJsonObject credit = saleJson(1, 2, 7, 11, u"Abel"_s, 2, 100, 10, u"2025-03-05T08:00:00.000"_s);
        credit.insert(u"customer_id"_s, 4);
        credit.insert(u"paid"_s, 40);
        credit.insert(u"balance"_s, 35.5);
        credit.insert(u"customer"_s, QJsonObject{{u"id"_s, 4}, {u"name"_s, u"Meron Girma"_s}});
        QJsonObject named = saleJson(2, 2, 7, 11, u"Abel"_s, 1, 50, 5, u"2025-03-05T07:00:00.000"_s);
        named.insert(u"customer_id"_s, 4);
        named.insert(u"paid"_s, 50);
        f.board.dayList().set(salesOf(QJsonArray{credit, named}));
        SaleListModel *latest = f.board.latest();
        QCOMPARE(latest->index(0).data(SaleListModel::CreditRole).toString(), u"Credit • Meron Girma"_s);
        QCOMPARE(latest->index(0).data(SaleListModel::CreditBalanceRole).toString(), u"Balance 35.5 BR"_s);
        QCOMPARE(latest->index(1).data(SaleListModel::CreditRole).toString(), QString());
    }

    void dayPaymentsAreFetchedAndCached()
    {
        Fixture f;
        QVERIFY(f.ready());
        CreditService service{f.api, f.cache};
        const QJsonArray payments{QJsonObject{{u"id"_s, 1}, {u"amount"_s, 50}, {u"storeId"_s, 2}}};
        f.server.script({FakeHttpServer::envelope(200, QJsonValue(), payments)});
        const auto fetched = QCoro::waitFor(service.fetchDayPayments(QDate(2025, 3, 5), true));
        QVERIFY(fetched);
        QCOMPARE(fetched->size(), 1);
        QCOMPARE(f.server.requests().first().target, "/api/payments?date=2025-03-05"_ba);
        QTRY_COMPARE(QCoro::waitFor(service.cachedDayPayments(QDate(2025, 3, 5))).size(), 1);
    }

    // Someone who is not a head sees no sellers; yesterday has no greeting.
    void rolesAndGreeting()
    {
        Fixture f(u"Employee"_s);
        QVERIFY(f.ready());
        // This is the same day that shows two sellers to a head, so the role alone hides them
        // here.
        f.board.dayList().set(salesOf(theDay, 2));
        QVERIFY(!f.board.head());
        QVERIFY(!f.board.showSellers());
        QVERIFY(f.board.isToday());
        QCOMPARE(f.board.greeting(), u"Welcome, Abel"_s);
        f.board.setDay(f.clock.now().addDays(-1));
        QVERIFY(!f.board.isToday());
    }

    // Opening shows the cache at once, then the server's list; offline nothing is asked.
    void reloadsFromCacheThenServer()
    {
        Fixture f;
        QVERIFY(f.ready());
        f.stores.chooseStore(2);
        QCoro::waitFor(f.cache.write(u"sales.2025-03-05"_s, QJsonArray{theDay.at(0), theDay.at(5)}));
        QSignalSpy reloaded(&f.board, &DayDashboardModel::reloaded);
        f.board.open();
        QTRY_VERIFY(reloaded.size() >= 2);      // opening and the replay of the chosen store
        QCOMPARE(f.board.salesCount(), 1);      // the chosen store's only
        QVERIFY(f.server.requests().isEmpty()); // offline

        f.settings.setOnline(true);
        f.server.script({FakeHttpServer::envelope(200, QJsonValue(), theDay)});
        reloaded.clear();
        f.board.reload(true, false);
        QTRY_VERIFY(reloaded.size() >= 2);
        QVERIFY(!f.board.loading());
        QCOMPARE(f.server.requests().first().target, "/api/sales?date=2025-03-05");
        QCOMPARE(f.board.salesCount(), 4);

        // An empty answer leaves the list as it was.
        f.server.script({FakeHttpServer::envelope(200, QJsonValue(), QJsonArray{})});
        reloaded.clear();
        f.board.reload(true, false);
        QTRY_VERIFY(f.server.requests().size() == 2 && !f.board.loading());
        QCOMPARE(f.board.salesCount(), 4);

        // The day read elsewhere (the clock's silent read after a sync) shows here too.
        f.server.script({FakeHttpServer::envelope(200, QJsonValue(), QJsonArray{theDay.at(0)})});
        QVERIFY(QCoro::waitFor(f.sales.fetchDaySales(QDate(2025, 3, 5), true)));
        QTRY_COMPARE(f.board.salesCount(), 1);
        f.board.close();
        f.server.script({FakeHttpServer::envelope(200, QJsonValue(), theDay)});
        QVERIFY(QCoro::waitFor(f.sales.fetchDaySales(QDate(2025, 3, 5), true)));
        QVERIFY(f.quiet());
        QCOMPARE(f.board.salesCount(), 1); // a closed dashboard stays as it was
    }

    void dayTabs()
    {
        Fixture f;
        SaleDays days;
        days.setClock(&f.clock);
        // Thirty days ending today reach back 29 days: from 5 March 2025 to 4 February.
        QCOMPARE(days.count(), 30);
        const QStringList labels = days.labels();
        QCOMPARE(labels.last(), u"Today"_s);
        QCOMPARE(labels.at(28), u"Yesterday"_s);
        QCOMPARE(days.daysForQml().first().toDateTime().date(), QDate(2025, 2, 4));
        // Extending puts 29 days in front, not 30: 30 + 29 = 59, and 4 February less 29 days is 6
        // January. The former first day moves from index 0 to 29, so an index held across the call
        // must be shifted.
        days.extend();
        QCOMPARE(days.count(), 59);
        QCOMPARE(days.daysForQml().first().toDateTime().date(), QDate(2025, 1, 6));
        QCOMPARE(days.daysForQml().at(29).toDateTime().date(), QDate(2025, 2, 4));
        QCOMPARE(days.labels().last(), u"Today"_s);
    }

    // New month names (or another language) reword the tabs where they stand: the selection
    // keeps its day through the tab bar's rebuild.
    void dayTabsFollowTheDateOptions()
    {
        Fixture f;
        SaleDays days;
        days.setClock(&f.clock);
        days.select(20);
        const QDateTime selected = days.selectedDay();
        const QString before = days.labels().at(20);
        QSignalSpy rebuilt(&days, &SaleDays::labelsChanged);
        connect(&days, &SaleDays::labelsChanged, &days, [&] { days.select(0); });

        CurrentDateOptions::setMonthNames(EthiopianMonthNames::latin);
        QCOMPARE(rebuilt.count(), 1);
        QCOMPARE(days.labels().at(20), before + u" GC"_s);
        QCOMPARE(days.labels().last(), u"Today"_s);
        QCOMPARE(days.count(), 30);
        QCOMPARE(days.currentIndex(), 20);
        QCOMPARE(days.selectedDay(), selected);

        CurrentDateOptions::set({});
        QCOMPARE(days.labels().at(20), before);
    }

    // Today is selected at first; the oldest tab brings in the days before it and keeps its
    // day selected, and what a rebuilding tab bar chooses meanwhile changes nothing.
    void daySelection()
    {
        Fixture f;
        SaleDays days;
        QSignalSpy dayChanges(&days, &SaleDays::selectedDayChanged);
        days.setClock(&f.clock);
        QCOMPARE(days.currentIndex(), 29);
        QCOMPARE(days.selectedDay().date(), QDate(2025, 3, 5));
        QCOMPARE(dayChanges.count(), 1);

        days.select(27);
        QCOMPARE(days.selectedDay().date(), QDate(2025, 3, 3));
        for (const int outside : {-1, 30}) {
            days.select(outside);
            QCOMPARE(days.currentIndex(), 27);
        }
        QCOMPARE(dayChanges.count(), 2);

        // A tab bar losing its tabs to the rebuild reports index after index.
        int reportedWhileRebuilding = 0;
        connect(&days, &SaleDays::daysChanged, &days, [&] {
            for (const int index : {0, 5, 58}) {
                ++reportedWhileRebuilding;
                days.select(index);
            }
        });
        days.select(0);
        QVERIFY(reportedWhileRebuilding > 0);
        QCOMPARE(days.count(), 59);
        QCOMPARE(days.currentIndex(), 29);
        QCOMPARE(days.selectedDay().date(), QDate(2025, 2, 4));
        QCOMPARE(dayChanges.count(), 3);

        // Days brought in from elsewhere move the selection with its day.
        days.select(40);
        const QDateTime chosen = days.selectedDay();
        days.extend();
        QCOMPARE(days.count(), 88);
        QCOMPARE(days.currentIndex(), 69);
        QCOMPARE(days.selectedDay(), chosen);
    }

    // A day chosen in the date picker beyond the tabs: the days back to it come in, whole
    // extensions at a time, so that it is never the oldest tab; a day after today or a key
    // that names no day changes nothing.
    void dayChosenInThePicker_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index"); // -1: refused

        QTest::addRow("a tab already there") << u"2025-03-01"_s << 30 << 25;
        QTest::addRow("the oldest tab") << u"2025-02-04"_s << 59 << 29;
        QTest::addRow("a day before the tabs") << u"2025-01-20"_s << 59 << 14;
        QTest::addRow("three extensions back") << u"2024-12-01"_s << 117 << 22;
        QTest::addRow("today") << u"2025-03-05"_s << 30 << 29;
        QTest::addRow("tomorrow") << u"2025-03-06"_s << 30 << -1;
        QTest::addRow("not a day") << u"5/3/2025"_s << 30 << -1;
    }

    void dayChosenInThePicker()
    {
        QFETCH(QString, key);
        QFETCH(int, count);
        QFETCH(int, index);
        Fixture f;
        SaleDays days;
        days.setClock(&f.clock);
        days.select(20);
        const QString before = days.selectedKey();
        QCOMPARE(days.selectDay(key), index >= 0);
        QCOMPARE(days.count(), count);
        QCOMPARE(days.selectedKey(), index >= 0 ? key : before);
        if (index >= 0) {
            QCOMPARE(days.currentIndex(), index);
            QCOMPARE(days.daysForQml().at(index).toDateTime().date().toString(Qt::ISODate), key);
        }
    }
};

QTEST_GUILESS_MAIN(TestDayDashboard)
#include "tst_daydashboard.moc"
