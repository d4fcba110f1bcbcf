// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/calendar/geezdate.h"
#include "client/kit/numberfield.h"
#include "client/model/modelerror.h"
#include "client/org/expenseform.h"
#include "client/org/expenselistmodel.h"
#include "client/org/expenseservice.h"
#include "client/org/expensetabsmodel.h"
#include "client/org/tests/orgfixtures.h"
#include "client/shop/storecontroller.h"

#include <QAbstractItemModelTester>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace OrgFixtures;

namespace {
// The moment that the fixed clock reports. Request keys, default days and strip labels below are
// all worked out from it, so another date means new expected values throughout. On the Ethiopian
// calendar this day is shown as Feb 26, 2016.
const QDateTime Now(QDate(2024, 3, 5), QTime(10, 30));

// Builds an expense as the server sends it. storeId is a QJsonValue because null is a real case:
// an expense that belongs to all stores. A null endDate, the default, means the expense has not
// been stopped.
QJsonObject expense(qint64 id, const QString &reason, double amount, const QString &period, const QJsonValue &storeId,
                    const QJsonValue &endDate = QJsonValue(), const QString &start = u"2024-03-01T00:00:00.000"_s)
{
    QJsonObject object{{u"id"_s, id},
                       {u"reason"_s, reason},
                       {u"amount"_s, amount},
                       {u"period"_s, period},
                       {u"start_date"_s, start},
                       {u"end_date"_s, endDate},
                       {u"store_id"_s, storeId},
                       {u"admin"_s, admin(1, u"Hana"_s, u"Head"_s)}};
    // The nested store is added only when there is an id, so an expense for all stores has no
    // "store" key at all. Id 1 becomes Central Shop, and another id, such as 10, becomes Kality.
    if (!storeId.isNull())
        object.insert(u"store"_s,
                      store(storeId.toInteger(), storeId.toInteger() == 1 ? u"Central Shop"_s : u"Kality"_s));
    return object;
}

// Store 10 sorts before store 2 as text; the server's order is by number.
const QJsonObject Day{
    {u"10"_s, QJsonArray{expense(8, u"Guard"_s, 300, u"Daily"_s, 10)}},
    {u"0"_s, QJsonArray{expense(9, u"Business licence"_s, 16.3934, u"Yearly"_s, QJsonValue())}},
    {u"1"_s, QJsonArray{expense(3, u"Rent"_s, 1000, u"Monthly"_s, 1),
                        expense(4, u"Cleaning"_s, 250.5, u"Daily"_s, 1, u"2024-03-05T00:00:00.000"_s,
                                u"2024-03-05T00:00:00.000"_s),
                        expense(5, u"Van hire"_s, 800, u"Daily"_s, 1, u"2024-03-20T00:00:00.000"_s)}},
};
} // namespace

/// Expenses against a scripted server: the three list calls and their cache, the shape
/// checks of an answer, the bodies of the changes, and the view-models of the page: what a
/// date shows and sums for the chosen store, the rows and their actions, and the date strips.
class TestExpenseService : public QObject
{
    Q_OBJECT

    struct Fixture : ClientHarness
    {
        // Must stay above the service, which is constructed from it: members are built in the
        // order of their declaration.
        FixedClock clock{Now};
        ExpenseService service{api, cache, clock};
        StoreController stores{api, cache};
    };

    // Reads the reasons in the order shown, so one comparison checks the number of rows, their
    // order and the store filter together.
    static QStringList reasons(const ExpenseListModel &model)
    {
        QStringList list;
        for (int row = 0; row < model.count(); ++row)
            list << model.index(row).data(ExpenseListModel::ReasonRole).toString();
        return list;
    }

private Q_SLOTS:
    void eachPeriodAsksForItsKeyAndCachesTheAnswer_data()
    {
        QTest::addColumn<int>("period");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QString>("cacheKey");
        // The date is cut to the length of the period: 2024-03-05 for a day, 2024-03 for a month,
        // 2024 for a year. The same key ends both the address and the cache entry, and it is
        // Gregorian although the rows show Ethiopian dates.
        QTest::addRow("daily") << 0 << "/api/expenses/daily/2024-03-05"_ba << u"expenses.daily.2024-03-05"_s;
        QTest::addRow("monthly") << 1 << "/api/expenses/monthly/2024-03"_ba << u"expenses.monthly.2024-03"_s;
        QTest::addRow("yearly") << 2 << "/api/expenses/yearly/2024"_ba << u"expenses.yearly.2024"_s;
    }

    void eachPeriodAsksForItsKeyAndCachesTheAnswer()
    {
        QFETCH(int, period);
        QFETCH(QByteArray, target);
        QFETCH(QString, cacheKey);
        const auto kind = static_cast<ExpensePeriod>(period);
        Fixture f;
        // An empty cache gives no value at all, which callers can tell from a cached answer
        // without expenses.
        QVERIFY(!QCoro::waitFor(f.service.cachedExpenses(kind, Now)));
        f.server.script({dataAnswer(Day)});
        const auto groups = QCoro::waitFor(f.service.fetchExpenses(kind, Now, true));
        QVERIFY(groups);
        QCOMPARE(f.server.requests().at(0).target, target);
        QStringList keys;
        for (const ExpenseGroup &group : *groups)
            keys << group.storeKey;
        // Key "0" holds the expense without a store and is a group like the others. The order
        // checked here carries over into the rows that arrange() builds.
        QCOMPARE(keys, (QStringList{u"0"_s, u"1"_s, u"10"_s}));
        // Polled, because the write to the cache need not be finished when the fetch returns.
        QTRY_COMPARE(QCoro::waitFor(f.cache.read(cacheKey)), QJsonValue(Day));
        QCOMPARE(QCoro::waitFor(f.service.cachedExpenses(kind, Now))->size(), 3);

        // A failure leaves the cache as it was.
        f.server.script({refused()});
        QVERIFY(!QCoro::waitFor(f.service.fetchExpenses(kind, Now, false)));
        QCOMPARE(QCoro::waitFor(f.cache.read(cacheKey)), QJsonValue(Day));
    }

    // Each row breaks the answer one level deeper: the outer object, the value under a store key,
    // an element of that list, and lastly a field within an expense.
    void answersOfAnotherShapeAreRefused_data()
    {
        QTest::addColumn<QJsonValue>("data");
        QTest::addRow("a list") << QJsonValue(QJsonArray{});
        QTest::addRow("a text") << QJsonValue(u"none"_s);
        QTest::addRow("a value that is not a list") << QJsonValue(QJsonObject{{u"1"_s, 5}});
        QTest::addRow("an element that is not an expense") << QJsonValue(QJsonObject{{u"1"_s, QJsonArray{1}}});
        QTest::addRow("an expense that cannot be read")
            << QJsonValue(QJsonObject{{u"1"_s, QJsonArray{QJsonObject{{u"id"_s, u"x"_s}}}}});
    }

    // readGroups() reports a bad shape by throwing, while the two service calls turn it into an
    // empty result and a warning. Both ways are checked with the same data.
    void answersOfAnotherShapeAreRefused()
    {
        QFETCH(QJsonValue, data);
        // Both warnings have to be announced before they are logged. Qt Test also fails the test
        // if an announced message does not come, so these lines prove that fetching and reading
        // the cache each warn.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"the server's expenses cannot be read"_s));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"the cached expenses cannot be read"_s));
        QVERIFY_THROWS_EXCEPTION(ModelError, ExpenseService::readGroups(data));
        Fixture f;
        f.server.script({dataAnswer(data)});
        QVERIFY(!QCoro::waitFor(f.service.fetchExpenses(ExpensePeriod::daily, Now, true)));
        // Nothing unreadable is kept, so the next opening still asks the server.
        QCOMPARE(QCoro::waitFor(f.cache.read(u"expenses.daily.2024-03-05"_s)), QJsonValue());
        // Puts the unreadable data into the cache behind the service's back, since a fetch would
        // not store it. This reaches the check made when the cache is read.
        QCoro::waitFor(f.cache.write(u"expenses.daily.2024-03-05"_s, data));
        QVERIFY(!QCoro::waitFor(f.service.cachedExpenses(ExpensePeriod::daily, Now)));
    }

    // What one date shows and sums, for all stores or the chosen one.
    void dateShowsTheChosenStoresExpensesAndTheirTotal_data()
    {
        QTest::addColumn<int>("viewPeriod");
        // An id of -1 stands for all stores.
        QTest::addColumn<qint64>("chosen");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<double>("total");
        // Expenses of the viewed period come first, the rest after them, and both blocks keep the
        // group order 0, 1, 10. So the daily ones are Cleaning and Van hire of store 1 and Guard
        // of store 10, followed by Business licence of group 0 and Rent of store 1. The total
        // takes in both blocks: 250.5 + 800 + 300 + 16.3934 + 1000 = 2366.8934.
        QTest::addRow("daily, all stores")
            << 0 << qint64(-1)
            << QStringList{u"Cleaning"_s, u"Van hire"_s, u"Guard"_s, u"Business licence"_s, u"Rent"_s} << 2366.8934;
        QTest::addRow("daily, Central Shop")
            << 0 << qint64(1) << QStringList{u"Cleaning"_s, u"Van hire"_s, u"Rent"_s} << 2050.5;
        // The same three expenses and the same sum as in the daily view, 1000 + 250.5 + 800. Only
        // the order changes, because Rent is now the one of the viewed period.
        QTest::addRow("monthly, Central Shop")
            << 1 << qint64(1) << QStringList{u"Rent"_s, u"Cleaning"_s, u"Van hire"_s} << 2050.5;
        // Day has no group for store 2. That gives no rows and a total of zero, not an error.
        QTest::addRow("a store without expenses") << 2 << qint64(2) << QStringList{} << 0.0;
    }

    void dateShowsTheChosenStoresExpensesAndTheirTotal()
    {
        QFETCH(int, viewPeriod);
        QFETCH(qint64, chosen);
        QFETCH(QStringList, rows);
        QFETCH(double, total);
        const auto arranged =
            ExpenseListModel::arrange(ExpenseService::readGroups(Day), static_cast<ExpensePeriod>(viewPeriod), chosen);
        QStringList shown;
        for (const auto &row : arranged.rows)
            shown << row.reason;
        QCOMPARE(shown, rows);
        // QCOMPARE compares doubles with a small relative tolerance, so rounding from adding the
        // amounts in another order does no harm.
        QCOMPARE(arranged.total, total);
    }

    void rowsCarryTheirLinesAndActions()
    {
        const auto rows = ExpenseListModel::arrange(ExpenseService::readGroups(Day), ExpensePeriod::daily, 1).rows;
        // Cleaning: a single daily expense ending the day it starts.
        QCOMPARE(rows.at(0).amountText, u"250.5"_s);
        // It has an end date, but the same day as its start, and the line says "now". Van hire
        // below ends on a later day and shows that day.
        QCOMPARE(rows.at(0).periodLine, u"Daily • Feb 26, 2016 • now"_s);
        QCOMPARE(rows.at(0).storeLine, u"Central Shop • Hana"_s);
        QVERIFY(rows.at(0).actionable);
        // An expense that already has an end date cannot be stopped again.
        QVERIFY(!rows.at(0).canStop);
        // Van hire: stopped, with its end date.
        QCOMPARE(rows.at(1).periodLine, u"Daily • Feb 22, 2016 • Mar 11, 2016"_s);
        // Rent: a monthly expense in the daily view, after the daily ones, plain, labelled "Daily".
        QCOMPARE(rows.at(2).reason, u"Rent"_s);
        // Rent has no end date, so it can still be stopped, but in the daily view it is not
        // actionable.
        QVERIFY(!rows.at(2).actionable);
        QVERIFY(rows.at(2).canStop);
        QCOMPARE(rows.at(2).periodLine, u"Daily • Feb 22, 2016 • now"_s);
        // periodLine opens with the period of the view, periodLabel with the expense's own. For
        // Rent in the daily view the two differ.
        QCOMPARE(rows.at(2).periodLabel, u"Monthly"_s);

        // In the yearly view the date is reduced to the Ethiopian year, 2016 for March 2024. The
        // expense without a store shows "All" where the others show a store name.
        const auto all = ExpenseListModel::arrange(ExpenseService::readGroups(Day), ExpensePeriod::yearly, -1).rows;
        QCOMPARE(all.at(0).reason, u"Business licence"_s);
        QCOMPARE(all.at(0).storeLine, u"All • Hana"_s);
        QCOMPARE(all.at(0).periodLine, u"Yearly • 2016 • now"_s);
    }

    void listShowsTheCacheThenTheServerAndFollowsTheChosenStore()
    {
        Fixture f;
        f.server.script({dataAnswer(QJsonArray{store(1, u"Central Shop"_s), store(10, u"Kality"_s)})});
        QVERIFY(QCoro::waitFor(f.stores.refresh()).has_value());
        // Stored under the key for the day of Now, the one that load() will look up. The reason
        // differs from those in Day, so the rows tell which source they came from.
        QCoro::waitFor(
            f.cache.write(u"expenses.daily.2024-03-05"_s,
                          QJsonObject{{u"1"_s, QJsonArray{expense(3, u"Cached rent"_s, 5, u"Daily"_s, 1)}}}));
        ExpenseListModel model;
        QAbstractItemModelTester tester(&model);
        model.setService(&f.service);
        model.setStores(&f.stores);
        model.setDate(Now);
        QCOMPARE(model.header(), u"All Stores"_s);
        // Setting the service, stores and date loads nothing by itself: the cache already holds an
        // expense of 5, yet the total is still 0.
        QCOMPARE(model.totalText(), u"0"_s);

        // The server refuses: the cached answer stays, and a silent load shows no notice.
        f.server.script({refused()});
        model.load(true);
        // The first request was the store list, the second is the refused one for expenses.
        // Waiting for it makes sure the server was asked and the rows are not merely there because
        // nothing was sent.
        QTRY_COMPARE(f.server.requests().size(), 2);
        QTRY_COMPARE(reasons(model), QStringList{u"Cached rent"_s});
        QVERIFY(f.notices.notices.isEmpty());

        // A fixture of its own, so that neither the cached expense nor the script of f can play a
        // part here.
        Fixture g; // the server's answer replaces the cached one
        g.server.script({dataAnswer(QJsonArray{store(1, u"Central Shop"_s), store(10, u"Kality"_s)})});
        QVERIFY(QCoro::waitFor(g.stores.refresh()).has_value());
        ExpenseListModel live;
        live.setService(&g.service);
        live.setStores(&g.stores);
        live.setDate(Now);
        g.server.script({dataAnswer(Day)});
        live.load(true);
        QTRY_COMPARE(live.count(), 5);
        // The sum 2366.8934 is rounded to two decimals and grouped by thousands for display. A
        // whole amount, such as the 300 below, is shown without decimals.
        QCOMPARE(live.totalText(), u"2,366.89"_s);
        const qsizetype asked = g.server.requests().size();
        // The model rearranges the answer it already holds as soon as the choice changes, so the
        // checks below need no waiting.
        g.stores.chooseStore(10);
        QCOMPARE(live.header(), u"Kality"_s);
        QCOMPARE(reasons(live), QStringList{u"Guard"_s});
        QCOMPARE(live.totalText(), u"300"_s);
        QCOMPARE(g.server.requests().size(), asked); // no new request

        // Deleting reloads whether or not the server agreed.
        g.server.script({refused(), dataAnswer(QJsonObject{})});
        // The row counts within the filtered list. With Kality chosen, row 0 is Guard, expense 8;
        // without the filter row 0 would be Cleaning, expense 4.
        live.deleteRow(0);
        QTRY_COMPARE(live.count(), 0);
        // The number of requests counted before the delete is also the index of the next one.
        QCOMPARE(g.server.requests().at(asked).method, "DELETE"_ba);
        QCOMPARE(g.server.requests().at(asked).target, "/api/expenses/8"_ba);
        QCOMPARE(live.totalText(), u"0"_s);
    }

    void addSendsStartEndAndPeriod_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("repetition");
        // A QJsonValue rather than a text, so that a row can expect null.
        QTest::addColumn<QJsonValue>("sentPeriod");
        QTest::addColumn<QJsonValue>("endDate"); // undefined: no key at all
        QTest::addRow("single daily") << u"Daily"_s << u"once"_s << QJsonValue(u"Daily"_s)
                                      << QJsonValue(u"2024-03-06"_s);
        // Hamle 26 stepped 2,628,288 s (30.42 days) on the Ethiopian value.
        QTest::addRow("single monthly") << u"Monthly"_s << u"once"_s << QJsonValue(u"Monthly"_s)
                                        << QJsonValue(u"2024-04-04"_s);
        // One year on from 2024-03-05 is the same day in 2025.
        QTest::addRow("single yearly") << u"Yearly"_s << u"once"_s << QJsonValue(u"Yearly"_s)
                                       << QJsonValue(u"2025-03-05"_s);
        QTest::addRow("recurring") << u"Monthly"_s << u"recurring"_s << QJsonValue(u"Monthly"_s)
                                   << QJsonValue(QJsonValue::Undefined);
        QTest::addRow("no repetition is recurring")
            << u"Daily"_s << QString() << QJsonValue(u"Daily"_s) << QJsonValue(QJsonValue::Undefined);
        // The missing period is sent as null, but the end is still worked out, as for a daily
        // expense: one day after the start.
        QTest::addRow("no period, once: a day")
            << QString() << u"once"_s << QJsonValue() << QJsonValue(u"2024-03-06"_s);
    }

    void addSendsStartEndAndPeriod()
    {
        QFETCH(QString, period);
        QFETCH(QString, repetition);
        QFETCH(QJsonValue, sentPeriod);
        QFETCH(QJsonValue, endDate);
        Fixture f;
        // With a single store there is nothing to choose. The form locks the store, and the body
        // below carries store_id 1 although the test never sets it.
        f.server.script({dataAnswer(QJsonArray{store(1, u"Central Shop"_s)})});
        QVERIFY(QCoro::waitFor(f.stores.refresh()).has_value());
        ExpenseForm form;
        form.setService(&f.service);
        form.setStores(&f.stores);
        form.startAdd();
        QVERIFY(form.storeLocked());
        form.reason()->setText(u"Transport"_s);
        form.amount()->setText(u"12.5"_s);
        form.period()->setText(period);
        form.repetition()->setText(repetition);
        QSignalSpy submitted(&form, &Form::submitted);
        f.server.script({FakeHttpServer::envelope(201, u"Expense 'Transport' added."_s, QJsonValue(), u"success"_s)});
        form.submit();
        QTRY_COMPARE(submitted.count(), 1);
        const QJsonObject body = QJsonDocument::fromJson(f.server.requests().last().body).object();
        QCOMPARE(body.value(u"reason"_s), QJsonValue(u"Transport"_s));
        // The typed text has to arrive as a JSON number.
        QCOMPARE(body.value(u"amount"_s), QJsonValue(12.5));
        // A missing key would read as undefined, which is not equal to null. The row without a
        // period therefore proves that the key is sent.
        QCOMPARE(body.value(u"period"_s), sentPeriod);
        QCOMPARE(body.value(u"start_date"_s), QJsonValue(u"2024-03-05"_s));
        QCOMPARE(body.value(u"store_id"_s), QJsonValue(1));
        // Checked apart from the value, because a recurring expense must leave the key out and not
        // send null.
        QCOMPARE(body.contains(u"end_date"_s), !endDate.isUndefined());
        if (!endDate.isUndefined())
            QCOMPARE(body.value(u"end_date"_s), endDate);
    }

    // The days chosen in the picker: the start, and for a single expense its end, which is
    // one period after the start until one is chosen, and never before the start.
    void addSendsTheChosenDays_data()
    {
        QTest::addColumn<QString>("repetition");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("shownEnd");
        QTest::addColumn<QJsonValue>("sentEnd"); // undefined: no key at all; null: refused
        // No end is chosen, so it follows the changed start: 2024-03-10 plus one day, not one day
        // after today.
        QTest::addRow("a later start, its end a day on")
            << u"once"_s << u"2024-03-10"_s << QString() << u"2024-03-11"_s << QJsonValue(u"2024-03-11"_s);
        QTest::addRow("a chosen end") << u"once"_s << u"2024-03-10"_s << u"2024-03-20"_s << u"2024-03-20"_s
                                      << QJsonValue(u"2024-03-20"_s);
        QTest::addRow("an end on the start")
            << u"once"_s << u"2024-03-01"_s << u"2024-03-01"_s << u"2024-03-01"_s << QJsonValue(u"2024-03-01"_s);
        // The form keeps showing the refused day, so that the user sees what the error is about.
        QTest::addRow("an end before the start")
            << u"once"_s << u"2024-03-10"_s << u"2024-03-09"_s << u"2024-03-09"_s << QJsonValue(QJsonValue::Null);
        // The chosen end is even later than the start here and still shown. It is left out of the
        // body because the expense recurs.
        QTest::addRow("a recurring expense has no end") << u"recurring"_s << u"2024-02-01"_s << u"2024-03-09"_s
                                                        << u"2024-03-09"_s << QJsonValue(QJsonValue::Undefined);
    }

    void addSendsTheChosenDays()
    {
        QFETCH(QString, repetition);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, shownEnd);
        QFETCH(QJsonValue, sentEnd);
        Fixture f;
        f.server.script({dataAnswer(QJsonArray{store(1, u"Central Shop"_s)})});
        QVERIFY(QCoro::waitFor(f.stores.refresh()).has_value());
        ExpenseForm form;
        form.setService(&f.service);
        form.setStores(&f.stores);
        form.startAdd();
        // A new form starts on the clock's day, before the test picks another.
        QCOMPARE(form.startDay()->text(), u"2024-03-05"_s);
        form.reason()->setText(u"Transport"_s);
        form.amount()->setText(u"12.5"_s);
        form.period()->setText(u"Daily"_s);
        form.repetition()->setText(repetition);
        form.startDay()->setText(start);
        form.endDay()->setText(end);
        QCOMPARE(form.endShown(), shownEnd);
        QCOMPARE(form.single(), repetition == u"once"_s);
        const qsizetype before = f.server.requests().size();
        QSignalSpy submitted(&form, &Form::submitted);
        // isNull() is true for null but false for undefined, so the recurring row goes on to be
        // sent and only the refused row enters here.
        if (sentEnd.isNull()) {
            form.submit();
            QCOMPARE(form.endDay()->error(), u"The end must not be before the start."_s);
            QCOMPARE(f.server.requests().size(), before);
            // Nothing will be submitted in this case, so waiting for the signal below would end in
            // a failure.
            return;
        }
        f.server.script({FakeHttpServer::envelope(201, u"Expense 'Transport' added."_s, QJsonValue(), u"success"_s)});
        form.submit();
        QTRY_COMPARE(submitted.count(), 1);
        const QJsonObject body = QJsonDocument::fromJson(f.server.requests().last().body).object();
        QCOMPARE(body.value(u"start_date"_s), QJsonValue(start));
        QCOMPARE(body.contains(u"end_date"_s), !sentEnd.isUndefined());
        if (!sentEnd.isUndefined())
            QCOMPARE(body.value(u"end_date"_s), sentEnd);
    }

    // Also covers stopping an expense and the refusal of an empty form. The stores are not loaded
    // here, which is why the store is neither locked nor filled in.
    void editSendsItsFieldsAndNoStoreUnlessChosenAgain()
    {
        Fixture f;
        ExpenseForm form;
        form.setService(&f.service);
        form.setStores(&f.stores);
        // The values are handed over directly, so the form can be filled without fetching the
        // expense.
        form.startEdit(3, u"Rent"_s, 1033.3333, u"Monthly"_s);
        QVERIFY(form.editing());
        QVERIFY(!form.storeLocked());
        QCOMPARE(form.heading(), u"Rent"_s);
        // The field keeps all decimals. Rounding as in the totals would change the amount when an
        // untouched field is saved.
        QCOMPARE(form.amount()->text(), u"1033.3333"_s);
        QCOMPARE(form.store()->text(), QString());
        form.amount()->setText(u"1200"_s);
        QSignalSpy submitted(&form, &Form::submitted);
        f.server.script({done()});
        form.submit();
        QTRY_COMPARE(submitted.count(), 1);
        const auto &patch = f.server.requests().last();
        QCOMPARE(patch.method, "PATCH"_ba);
        QCOMPARE(patch.target, "/api/expenses/3"_ba);
        // Compares the whole body: an edit sends no start or end date, and a store that was not
        // chosen again goes out as null.
        QCOMPARE(QJsonDocument::fromJson(patch.body).object(), (QJsonObject{{u"reason"_s, u"Rent"_s},
                                                                            {u"amount"_s, 1200},
                                                                            {u"period"_s, u"Monthly"_s},
                                                                            {u"store_id"_s, QJsonValue()}}));

        f.server.script({done()});
        QVERIFY(QCoro::waitFor(f.service.stopExpense(3)));
        QCOMPARE(f.server.requests().last().target, "/api/expenses/3/stop"_ba);
        // Stopping sends an empty object; the expense is named by the address alone.
        QCOMPARE(QJsonDocument::fromJson(f.server.requests().last().body).object(), QJsonObject{});

        // Empty fields are refused before anything is sent.
        form.startAdd();
        const qsizetype before = f.server.requests().size();
        // startAdd() must have cleared what the edit left behind. If "Rent" and 1200 were still in
        // the fields, the form would pass and be sent.
        form.submit();
        QCOMPARE(form.reason()->error(), u"required"_s);
        QCOMPARE(form.amount()->error(), u"required"_s);
        QCOMPARE(f.server.requests().size(), before);
    }

    void amountFieldTakesOnlyAnAmount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addRow("whole") << u"12"_s << true;
        // The check is meant for text still being typed, so unfinished input has to pass: without
        // "12." nobody could get to "12.5", and without the empty text nobody could clear the
        // field.
        QTest::addRow("trailing point") << u"12."_s << true;
        QTest::addRow("decimal") << u"12.5"_s << true;
        QTest::addRow("empty") << QString() << true;
        // A digit must come before the point, so a fraction is typed as "0.5".
        QTest::addRow("leading point") << u".5"_s << false;
        QTest::addRow("second point") << u"12.5.1"_s << false;
        QTest::addRow("letters") << u"12a"_s << false;
        QTest::addRow("minus") << u"-5"_s << false;
    }

    void amountFieldTakesOnlyAnAmount()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QCOMPARE(NumberField::acceptsInput(typed), accepted);
    }

    // The strips start with 30 days, 12 months or 10 years and grow by 29, 11 or 9.
    void stripsStartAtTodayAndGrowBack_data()
    {
        QTest::addColumn<int>("period");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("newest");
        QTest::addColumn<QString>("oldestAfterGrowth");
        // The first 30 tabs reach back 29 days and one growth adds 29 more, so the oldest is 58
        // days before 2024-03-05, which is 7 January.
        QTest::addRow("daily") << 0 << 30 << QStringList{u"Yesterday"_s, u"Today"_s} << u"Sun, Jan 07, 2024"_s;
        // Eleven months back at first and eleven more after growing: 22 months before March 2024
        // is May 2022. In the yearly row 9 + 9 years lead from 2024 to 2006.
        QTest::addRow("monthly") << 1 << 12 << QStringList{u"Last Month"_s, u"This Month"_s} << u"May 2022"_s;
        QTest::addRow("yearly") << 2 << 10 << QStringList{u"Last Year"_s, u"This Year"_s} << u"2006"_s;
    }

    void stripsStartAtTodayAndGrowBack()
    {
        QFETCH(int, period);
        QFETCH(int, count);
        QFETCH(QStringList, newest);
        QFETCH(QString, oldestAfterGrowth);
        Fixture f;
        ExpenseTabsModel tabs;
        QAbstractItemModelTester tester(&tabs);
        tabs.setPeriodIndex(period);
        tabs.setService(&f.service);
        QCOMPARE(tabs.count(), count);
        // Tabs run from the oldest to the newest, so today's is the last one.
        QCOMPARE(tabs.initialIndex(), count - 1);
        const auto labelAt = [&tabs](int row) { return tabs.index(row).data(ExpenseTabsModel::LabelRole).toString(); };
        QCOMPARE((QStringList{labelAt(count - 2), labelAt(count - 1)}), newest);
        // Taken before the strip grows, because index 0 means another date afterwards.
        const QDateTime oldest = tabs.dateAt(0);

        QCOMPARE(tabs.settle(5), 5); // anywhere but the oldest: nothing grows
        QCOMPARE(tabs.count(), count);
        // settle() returns the index to show next. Growing puts count - 1 older tabs in front, so
        // the tab that was at 0 moves to count - 1; in the daily strip, from 0 to 29.
        QCOMPARE(tabs.settle(0), count - 1);
        QCOMPARE(tabs.count(), 2 * count - 1);
        QCOMPARE(tabs.dateAt(count - 1), oldest);
        QCOMPARE(labelAt(0), oldestAfterGrowth);
        QCOMPARE(tabs.settle(0), count - 1);
        // Each growth adds the same number again: 30, then 59, then 88 tabs in the daily strip.
        QCOMPARE(tabs.count(), 3 * count - 2);

        // Rebuilding drops the growth and returns to the first length.
        tabs.rebuild();
        QCOMPARE(tabs.count(), count);
    }

    // The strip keeps its selection: the newest tab at first, the oldest grows the strip and
    // stays on its date, what a rebuilding tab bar reports is ignored, and a new revision
    // (an expense was added) starts afresh on the newest; every new selection is shown anew.
    void selectionAndAFreshStart()
    {
        Fixture f;
        ExpenseTabsModel tabs;
        tabs.setService(&f.service);
        // No period was set, so this is the daily strip of 30 tabs with the newest at 29.
        QCOMPARE(tabs.currentIndex(), 29);
        QCOMPARE(tabs.currentDate(), tabs.dateAt(29));
        QSignalSpy shown(&tabs, &ExpenseTabsModel::shownChanged);

        tabs.select(12);
        QCOMPARE(tabs.currentDate(), tabs.dateAt(12));
        // -1 and 30 lie just outside the strip, and 12 is selected already. None of them may move
        // the selection or report it as new.
        for (const int outside : {-1, 30, 12}) {
            tabs.select(outside);
            QCOMPARE(tabs.currentIndex(), 12);
        }
        QCOMPARE(shown.count(), 1);

        const QDateTime oldest = tabs.dateAt(0);
        int reported = 0;
        // Plays the part of a tab bar that reports indexes of its own while the model resets. The
        // connection is kept so that it can be cut before the later reset.
        const auto rebuilding = connect(&tabs, &QAbstractItemModel::modelReset, &tabs, [&] {
            for (const int index : {0, 3}) {
                ++reported;
                tabs.select(index);
            }
        });
        tabs.select(0);
        disconnect(rebuilding);
        // Proves that the reset happened and the reports were made; otherwise the checks below
        // would pass without testing that they are ignored.
        QVERIFY(reported > 0);
        // 30 + 29 tabs. Had the 0 reported during the reset been obeyed, the strip would have
        // grown a second time, and a 3 would have moved the selection away from the oldest date.
        QCOMPARE(tabs.count(), 59);
        QCOMPARE(tabs.currentIndex(), 29);
        QCOMPARE(tabs.currentDate(), oldest);
        // Growing counts as one new selection, however many indexes were reported meanwhile.
        QCOMPARE(shown.count(), 2);

        f.service.bumpRevision();
        QCOMPARE(tabs.count(), 30);
        QCOMPARE(tabs.currentIndex(), 29);
        QCOMPARE(tabs.currentDate(), tabs.dateAt(29));
        // The index is 29 before and after the fresh start, but it stands for another date. The
        // signal must come all the same, or the page would go on showing the old day.
        QCOMPARE(shown.count(), 3);
    }
};

// Runs with a core application only, which is enough for the event loop that the requests need. A
// test that uses GUI classes would need QTEST_MAIN.
QTEST_GUILESS_MAIN(TestExpenseService)
#include "tst_expenseservice.moc"
