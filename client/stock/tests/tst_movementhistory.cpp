// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/stock/movementhistorymodel.h"
#include "client/stock/movementlistmodel.h"
#include "client/stock/tests/stockfixture.h"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Builds one movement as a JSON object in the shape the history reads. Id, quantity, price, note
// and admin are fixed, so the tests tell rows apart by item name, type and day. `createdAt` goes
// in as given, even when it is an empty string.
QJsonObject movement(const QString &item, const QString &type, const QString &createdAt, bool withSource = true)
{
    QJsonObject object{
        {u"id"_s, 1},
        {u"quantity"_s, 20},
        {u"price"_s, 1096.5},
        {u"movement_type"_s, type},
        {u"note"_s, u"weekly restock"_s},
        {u"created_at"_s, createdAt},
        {u"item"_s, QJsonObject{{u"id"_s, 3}, {u"name"_s, item}}},
        {u"destination_store"_s, StockFixture::store(1, u"Central Shop"_s)},
        {u"admin"_s, QJsonObject{{u"id"_s, 2}, {u"first_name"_s, u"Dawit"_s}, {u"last_name"_s, u"Alemu"_s}}}};
    // Without a source the key is left out altogether instead of being set to null; the row that
    // HasSourceRole must report as false is built this way.
    if (withSource)
        object.insert(u"source_store"_s, StockFixture::store(3, u"Main Storage"_s));
    return object;
}

// Wraps day groups as the payload of a 200 answer. The groups are an object whose keys are days
// such as 2024-03-04 and whose values are arrays of movements; an empty object stands for a week
// in which nothing moved.
FakeHttpServer::Answer days(const QJsonObject &groups)
{
    return FakeHttpServer::envelope(200, QJsonValue(), groups);
}

// Path and query of each request in the order the server got them, so that one comparison checks
// how many requests were sent, in which order and for which days.
QList<QByteArray> targets(const FakeHttpServer &server)
{
    QList<QByteArray> out;
    for (const auto &request : server.requests())
        out.append(request.target);
    return out;
}

// Reads a role through data(), as a view would. A role that yields nothing becomes an empty string
// here, so it shows up as a text mismatch.
QString text(const MovementListModel &model, int row, int role)
{
    return model.data(model.index(row), role).toString();
}

} // namespace

/// The history's week-by-week load against a scripted server: stepping back over empty and
/// failed weeks, stopping at the organisation's creation, the days it asks for, and the
/// cards' texts for each role.
class TestMovementHistory : public QObject
{
    Q_OBJECT

    struct Page
    {
        // Hands the model the addresses of the fixture's members, before open() is called. Each
        // test declares its fixture ahead of its page, so the page is destroyed first and the
        // model does not outlive what it points to.
        explicit Page(StockFixture &f)
        {
            model.setMovements(&f.movements);
            model.setSession(&f.session);
            model.setClock(&f.clock);
        }
        MovementHistoryModel model;
    };

private Q_SLOTS:
    // A single open() has to go through three weeks by itself: the first is empty, the second
    // fails, and the third holds a row, which ends the load.
    void stepsBackOverEmptyAndFailedWeeks()
    {
        StockFixture f;
        QVERIFY(f.ready());
        f.signIn(u"Head"_s, u"2023-01-01T08:00:00.000"_s);
        f.server.script(
            {days({}), FakeHttpServer::envelope(500, u"Broken"_s, QJsonValue(), u"error"_s),
             days({{u"2024-03-04"_s, QJsonArray{movement(u"Sugar"_s, u"TRANSFER"_s, u"2024-03-04T09:30:00.000"_s)}}})});
        Page page(f);
        // Attached while the list is still empty, so the tester also follows the rows coming in.
        // In QtTest mode a breach of the item model contract fails this test.
        QAbstractItemModelTester tester(page.model.list(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        page.model.open();
        QTRY_COMPARE(page.model.list()->count(), 1);
        // Checked without waiting, so the loading flag has to be down by the time the row is seen.
        QVERIFY(!page.model.loading());
        // Plain days, each end the day after the week's starting point.
        QCOMPARE(targets(f.server), (QList<QByteArray>{
                                        "/api/inventory/movements?start=2024-03-13&end=2024-03-21"_ba,
                                        "/api/inventory/movements?start=2024-03-06&end=2024-03-14"_ba,
                                        "/api/inventory/movements?start=2024-02-28&end=2024-03-07"_ba,
                                    }));
        // The starting point moves back seven days per week: from 20 March to 13 March, to 6
        // March, and then to 28 February, since February has 29 days in 2024.
        QCOMPARE(page.model.oldestLoadedDay().toGregorian().date(), QDate(2024, 2, 28));
        // The organisation dates from 2023-01-01, well before 28 February 2024, so there are still
        // weeks to ask for.
        QVERIFY(page.model.canLoadMore());
        const MovementListModel &list = *page.model.list();
        QCOMPARE(text(list, 0, MovementListModel::DayHeaderRole), u"Mon, Mar 04, 2024"_s);
        // The same moment is written in two ways: the day header has the weekday and month name,
        // the card has day-month-year with the time.
        QCOMPARE(text(list, 0, MovementListModel::TimeTextRole), u"04-03-2024 09:30"_s);
        QCOMPARE(text(list, 0, MovementListModel::QuantityTextRole), u"20"_s);
        // 1096.5 gets a thousands separator and keeps its half; the details text is the same
        // figure with the currency behind it.
        QCOMPARE(text(list, 0, MovementListModel::PriceTextRole), u"1,096.5"_s);
        QCOMPARE(text(list, 0, MovementListModel::DetailsPriceTextRole), u"1,096.5 br"_s);
        QCOMPARE(text(list, 0, MovementListModel::TypeTextRole), u"TRANSFER"_s);
        QCOMPARE(text(list, 0, MovementListModel::ByTextRole), u"by Dawit Alemu"_s);
        QCOMPARE(text(list, 0, MovementListModel::SourceNameRole), u"Main Storage"_s);
    }

    // A range chosen in the date pickers takes the place of what is shown, in one request;
    // "Load More" goes on back from its first day, and a pull-down returns to the latest week.
    void aChosenRangeReplacesTheList()
    {
        StockFixture f;
        QVERIFY(f.ready());
        f.signIn(u"Head"_s, u"2023-01-01T08:00:00.000"_s);
        // The answers are meant in this order: the opening week, the chosen range, "Load More",
        // and the reload that brings the latest week back.
        f.server.script(
            {days({{u"2024-03-18"_s, QJsonArray{movement(u"Sugar"_s, u"ADD"_s, u"2024-03-18T09:30:00.000"_s)}}}),
             days({{u"2024-03-04"_s, QJsonArray{movement(u"Rice"_s, u"ADD"_s, u"2024-03-04T09:30:00.000"_s)}}}),
             days({{u"2024-02-25"_s, QJsonArray{movement(u"Salt"_s, u"ADD"_s, u"2024-02-25T09:30:00.000"_s)}}}),
             days({{u"2024-03-18"_s, QJsonArray{movement(u"Sugar"_s, u"ADD"_s, u"2024-03-18T09:30:00.000"_s)}}})});
        Page page(f);
        page.model.open();
        QTRY_COMPARE(page.model.list()->count(), 1);
        QTRY_VERIFY(!page.model.loading());
        QCOMPARE(page.model.toDay(), u"2024-03-20"_s);
        // The first day on offer is the organisation's creation day, taken from the date given to
        // signIn().
        QCOMPARE(page.model.firstDay(), u"2023-01-01"_s);

        // The days in either order.
        page.model.showRange(u"2024-03-05"_s, u"2024-03-01"_s);
        // The old row is gone as soon as showRange() returns, before any answer has come; rows of
        // the old and the new range are not shown together.
        QCOMPARE(page.model.list()->count(), 0);
        QCOMPARE(page.model.fromDay(), u"2024-03-01"_s);
        QCOMPARE(page.model.toDay(), u"2024-03-05"_s);
        QTRY_COMPARE(page.model.list()->count(), 1);
        QTRY_VERIFY(!page.model.loading());
        QCOMPARE(text(*page.model.list(), 0, MovementListModel::DayHeaderRole), u"Mon, Mar 04, 2024"_s);

        // Counting goes on from 1 March, the first day of the range: seven days back is 23
        // February, and the end asked for is 2 March, the day after 1 March.
        page.model.loadMore();
        QTRY_COMPARE(page.model.list()->count(), 2);
        QTRY_VERIFY(!page.model.loading());
        QCOMPARE(page.model.fromDay(), u"2024-02-23"_s);

        page.model.reload();
        // Read right after reload(), so the last day returns to the clock's 20 March without
        // waiting for the server.
        QCOMPARE(page.model.toDay(), u"2024-03-20"_s);
        QTRY_COMPARE(page.model.list()->count(), 1);
        QCOMPARE(text(*page.model.list(), 0, MovementListModel::DayHeaderRole), u"Mon, Mar 18, 2024"_s);
        // The range of 1 to 5 March takes one request, and its end is 6 March: as with the weeks,
        // the end sent is the day after the last day wanted. The first and last requests are alike
        // because a reload asks for the same week as opening does.
        QCOMPARE(targets(f.server), (QList<QByteArray>{
                                        "/api/inventory/movements?start=2024-03-13&end=2024-03-21"_ba,
                                        "/api/inventory/movements?start=2024-03-01&end=2024-03-06"_ba,
                                        "/api/inventory/movements?start=2024-02-23&end=2024-03-02"_ba,
                                        "/api/inventory/movements?start=2024-03-13&end=2024-03-21"_ba,
                                    }));
        // A key that names no day changes nothing.
        page.model.showRange(u"1/3/2024"_s, u"2024-03-05"_s);
        // One unreadable key is enough to refuse the whole range: the valid 5 March is not taken
        // over either.
        QCOMPARE(page.model.toDay(), u"2024-03-20"_s);
    }

    // A server that fails week after week is reported once, not once per week stepped back.
    void failingWeeksShowOneNotice()
    {
        StockFixture f;
        QVERIFY(f.ready());
        f.signIn(u"Head"_s, u"2023-01-01T08:00:00.000"_s);
        const auto broken = FakeHttpServer::envelope(500, u"Broken"_s, QJsonValue(), u"error"_s);
        // Three failures and a week with a row serve open(); two failures and another row serve
        // the "Load More" that follows.
        f.server.script(
            {broken, broken, broken,
             days({{u"2024-02-28"_s, QJsonArray{movement(u"Sugar"_s, u"TRANSFER"_s, u"2024-02-28T09:30:00.000"_s)}}}),
             broken, broken,
             days({{u"2024-02-10"_s, QJsonArray{movement(u"Rice"_s, u"ADD"_s, u"2024-02-10T09:30:00.000"_s)}}})});
        Page page(f);
        page.model.open();
        QTRY_COMPARE(page.model.list()->count(), 1);
        // Three failed weeks plus the one that brought the row. The load went on after each
        // failure and stopped at the first row.
        QCOMPARE(f.server.requests().size(), 4);
        QCOMPARE(f.noticeTexts(), QStringList{u"Broken"_s});
        // "Load More" is a load of its own: its failures are told once more.
        page.model.loadMore();
        // Four requests from opening and three more from this load make seven.
        QTRY_COMPARE(f.server.requests().size(), 7);
        // The seventh request may have reached the server before its answer is handled, so the end
        // of the load is awaited before the notices are counted.
        QTRY_VERIFY(!page.model.loading());
        QCOMPARE(f.noticeTexts(), (QStringList{u"Broken"_s, u"Broken"_s}));
    }

    void endsAtTheOrganisationsCreation()
    {
        StockFixture f;
        QVERIFY(f.ready());
        // Created twelve days before the clock's today: two weeks reach back past it.
        f.signIn(u"Head"_s, u"2024-03-08T08:00:00.000"_s);
        f.server.script({days({})});
        Page page(f);
        page.model.open();
        // The first week starts on 13 March, still after the creation on 8 March; the second
        // starts on 6 March, before it. No third week is due.
        QTRY_COMPARE(f.server.requests().size(), 2);
        QTRY_VERIFY(!page.model.loading());
        QVERIFY(f.quiet());
        // Counted again after the quiet spell, so that a third request sent late would fail the
        // test.
        QCOMPARE(f.server.requests().size(), 2);
        QVERIFY(!page.model.canLoadMore());
        // The end text has to go with an empty list too, as no week brought a movement.
        QCOMPARE(page.model.endText(), u"No More Inventory Movements History Found!"_s);
        QCOMPARE(page.model.list()->count(), 0);
    }

    // Rows run from the oldest day down to the latest, so 14 March stands above 19 March, and
    // "Load More" puts older rows in front of those already shown.
    void laterDaysComeFirstInTheAnswerButLastOnScreen()
    {
        StockFixture f;
        QVERIFY(f.ready());
        // Signed in as an employee because the price texts checked below depend on the role; the
        // order of the rows is checked on the same data.
        f.signIn(u"Employee"_s, u"2023-01-01T08:00:00.000"_s);
        f.server.script(
            {days({{u"2024-03-19"_s, QJsonArray{movement(u"Rice"_s, u"ADD"_s, u"2024-03-19T09:00:00.000"_s, false)}},
                   {u"2024-03-14"_s, QJsonArray{movement(u"Salt"_s, u"CHANGE"_s, u"2024-03-14T09:00:00.000"_s)}}}),
             days({{u"2024-03-12"_s, QJsonArray{movement(u"Tea"_s, u"ADD"_s, u"2024-03-12T09:00:00.000"_s)}}})});
        Page page(f);
        page.model.open();
        QTRY_COMPARE(page.model.list()->count(), 2);
        const MovementListModel &list = *page.model.list();
        QCOMPARE(text(list, 0, MovementListModel::ItemNameRole), u"Salt"_s);
        QCOMPARE(text(list, 1, MovementListModel::ItemNameRole), u"Rice"_s);
        // Row 1 is Rice, the movement built without a source store.
        QVERIFY(!list.data(list.index(1), MovementListModel::HasSourceRole).toBool());
        // An employee sees no price anywhere.
        QCOMPARE(text(list, 0, MovementListModel::PriceTextRole), u"..."_s);
        // The details text is masked as well, without the currency that a head sees behind the
        // figure.
        QCOMPARE(text(list, 0, MovementListModel::DetailsPriceTextRole), u"..."_s);

        page.model.loadMore();
        // The week of 12 March is added to the two rows present. Tea, being older than both,
        // becomes row 0 and moves Salt and Rice down.
        QTRY_COMPARE(page.model.list()->count(), 3);
        QCOMPARE(text(list, 0, MovementListModel::ItemNameRole), u"Tea"_s);
        QCOMPARE(f.server.requests().at(1).target, "/api/inventory/movements?start=2024-03-06&end=2024-03-14"_ba);
    }

    void aPlainListIsGroupedByDayInTheOrderOfItsFirstMovement()
    {
        // Created with an empty date and then stripped of the key, so the movement has no
        // created_at at all.
        QJsonObject undated = movement(u"Sugar"_s, u"ADD"_s, QString());
        undated.remove(u"created_at"_s);
        QList<InventoryMovement> movements;
        for (const QJsonObject &object : {movement(u"Rice"_s, u"ADD"_s, u"2024-03-19T09:00:00.000"_s),
                                          movement(u"Salt"_s, u"CHANGE"_s, u"2024-03-12T09:00:00.000"_s), undated,
                                          movement(u"Tea"_s, u"TRANSFER"_s, u"2024-03-19T15:00:00.000"_s)})
            movements.append(InventoryMovement::fromJson(object));
        MovementListModel list;
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Here the list gets movements in a flat sequence, without day groups, and has to form the
        // days itself.
        list.setMovements(movements);
        QStringList rows;
        // Flattens the list to what a reader sees: a line with "# " where a row opens a day, then
        // the item's name. One comparison then covers both grouping and order.
        for (int row = 0; row < list.count(); ++row) {
            if (list.data(list.index(row), MovementListModel::FirstOfDayRole).toBool())
                rows.append(u"# "_s + text(list, row, MovementListModel::DayHeaderRole));
            rows.append(text(list, row, MovementListModel::ItemNameRole));
        }
        // Tea comes last in the input but joins Rice under 19 March, the day that appeared first.
        // The days are not sorted by date: 19 March stays above 12 March, and the undated movement
        // forms a group of its own.
        QCOMPARE(rows, (QStringList{u"# Tue, Mar 19, 2024"_s, u"Rice"_s, u"Tea"_s, u"# Tue, Mar 12, 2024"_s, u"Salt"_s,
                                    u"# No Date"_s, u"Sugar"_s}));
    }
};

// Runs the tests with a QCoreApplication and no GUI. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestMovementHistory)
#include "tst_movementhistory.moc"
