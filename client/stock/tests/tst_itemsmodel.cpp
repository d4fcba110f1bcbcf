// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/stock/itemservice.h"
#include "client/stock/itemsmodel.h"
#include "tests/support/clientharness.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace {

// The default creation time lies on 4 January 2024, the day the Fixture's model takes as today.
QJsonObject item(qint64 id, const QString &name, const QString &createdAt = u"2024-01-04T05:00:00.000"_s)
{
    return {{u"id"_s, id}, {u"name"_s, name}, {u"minRestock"_s, 5}, {u"createdAt"_s, createdAt}};
}

// The server's order, which is not alphabetical on purpose: the list must keep it.
const QJsonArray Catalogue{item(1, u"Sugar 1kg"_s),    item(2, u"salt"_s),       item(3, u"Rice 5kg"_s),
                           item(4, u"Sardines can"_s), item(5, u"Teff flour"_s), item(6, u"Bottled water 1L"_s)};

// Wraps the data in a 200 envelope with a null output, so a fetched list brings no message text.
FakeHttpServer::Answer answer(const QJsonValue &data)
{
    return FakeHttpServer::envelope(200, QJsonValue(), data);
}

// Reads through the model's rows and not its stored list, so the result reflects the search and
// the order on screen.
QStringList shownNames(const ItemsModel &model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names.append(model.data(model.index(row), ItemsModel::NameRole).toString());
    return names;
}

} // namespace

/// The "Items" page's list: the search rules, the refresh with its cache-first step and the
/// rule that a refresh shows the whole list whatever the search box holds, the mark of items
/// created today and the actions each member gets.
class TestItemsModel : public QObject
{
    Q_OBJECT

    struct Fixture : ClientHarness
    {
        ItemService service{api, cache};
        // The second argument tells the model what today is. A fixed day keeps the created-today
        // tests independent of the real date.
        ItemsModel model{nullptr, [] { return QDate(2024, 1, 4); }};
        // Declared after the model, so it is destroyed first; until then it checks each row change
        // made by searches and refreshes.
        QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};

        // Gives each test a server that answers with the catalogue. A later script() takes the
        // place of this answer, as the tests that script a closed connection rely on.
        Fixture()
        {
            model.setService(&service);
            server.script({answer(Catalogue)});
        }

        // Runs the event loop until the refresh has ended, so a test can check the list on the
        // next line.
        void refresh(bool silent = false) { QCoro::waitFor(model.refreshTask(silent)); }
    };

private Q_SLOTS:
    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("said"); // what the list's area says
        // Items 1, 2 and 4 match, in that order. Sorting by name would put salt before Sugar,
        // which this row would catch.
        QTest::addRow("prefix, kept in server order")
            << u"s"_s << QStringList{u"Sugar 1kg"_s, u"salt"_s, u"Sardines can"_s} << QString();
        QTest::addRow("capitals find lower case") << u"SA"_s << QStringList{u"salt"_s, u"Sardines can"_s} << QString();
        QTest::addRow("lower case finds capitals") << u"rice"_s << QStringList{u"Rice 5kg"_s} << QString();
        // Only the start of the name is compared, so flour does not find Teff flour.
        QTest::addRow("inside a name is no match") << u"flour"_s << QStringList{} << u"No item matches 'flour'"_s;
        QTest::addRow("spaces count") << u"sugar 1"_s << QStringList{u"Sugar 1kg"_s} << QString();
        QTest::addRow("whole name") << u"bottled water 1l"_s << QStringList{u"Bottled water 1L"_s} << QString();
        // A search longer than the name cannot be a prefix of it, even if the whole name is its
        // beginning.
        QTest::addRow("longer than any name")
            << u"sugar 1kg and more"_s << QStringList{} << u"No item matches 'sugar 1kg and more'"_s;
        // The text is repeated literally in the message, neither stripped nor escaped by the
        // model.
        QTest::addRow("markup stays as typed") << u"<b>x"_s << QStringList{} << u"No item matches '<b>x'"_s;
    }

    void search()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, shown);
        QFETCH(QString, said);
        Fixture f;
        QVERIFY(f.ready());
        f.refresh(true);
        // Attached after the refresh, so the count change from loading the list is not mistaken
        // for one made by the search.
        QSignalSpy counted(&f.model, &ItemsModel::countChanged);
        f.model.setSearch(text);
        QCOMPARE(shownNames(f.model), shown);
        QCOMPARE(f.model.status()->text(), said);
        QCOMPARE(f.model.count(), shown.size());
        // The signal has to stay away exactly when the search hides nothing. Each row here shows
        // at most three of the six items, so each must emit it.
        QCOMPARE(counted.isEmpty(), shown.size() == Catalogue.size());
        // Clearing the box shows every item again, in the server's order.
        f.model.setSearch(QString());
        QCOMPARE(f.model.count(), Catalogue.size());
        QCOMPARE(shownNames(f.model).first(), u"Sugar 1kg"_s);
        QCOMPARE(shownNames(f.model).last(), u"Bottled water 1L"_s);
    }

    void refreshShowsTheWholeListWhileTheBoxHoldsText()
    {
        Fixture f;
        QVERIFY(f.ready());
        f.refresh(true);
        f.model.setSearch(u"sa"_s);
        // salt and Sardines can are left of the six.
        QCOMPARE(f.model.count(), 2);
        f.refresh(false);
        QCOMPARE(f.model.search(), u"sa"_s);
        // The box still says sa, yet all six items show: a refresh drops the filter without
        // touching the text.
        QCOMPARE(f.model.count(), Catalogue.size());
        // The next change of the text filters the new list.
        f.model.setSearch(u"sar"_s);
        // The filter works on the complete list again, not on the two rows that were left earlier.
        QCOMPARE(shownNames(f.model), QStringList{u"Sardines can"_s});
    }

    void aNewItemIsFoundRightAfterTheRefresh()
    {
        Fixture f;
        QVERIFY(f.ready());
        f.refresh(true);
        QJsonArray grown = Catalogue;
        grown.append(item(7, u"Tea leaves 250g"_s));
        f.server.script({answer(grown)});
        f.model.setSearch(u"te"_s);
        // The server already has the tea, but the search looks only through the list fetched
        // before.
        QCOMPARE(shownNames(f.model), QStringList{u"Teff flour"_s});
        // Fetches the grown list; without this step the search for tea below would find nothing.
        f.refresh(false);
        f.model.setSearch(u"tea"_s);
        QCOMPARE(shownNames(f.model), QStringList{u"Tea leaves 250g"_s});
    }

    void refreshShowsTheCacheFirstAndKeepsItWhenTheFetchFails()
    {
        Fixture f;
        QVERIFY(f.ready());
        // Waited for, so the entry is in the cache before the refresh looks for it.
        QCoro::waitFor(f.cache.write(u"items"_s, QJsonArray{item(9, u"Cached"_s)}));
        // Drops the connection instead of answering, which makes the fetch fail.
        f.server.script({FakeHttpServer::close()});
        QStringList shownWhileLoading;
        // Takes down the names at the moment loading turns on. The cached item has to be on the
        // list by then, which shows that the cache step comes before the fetch.
        connect(&f.model, &ItemsModel::loadingChanged, this, [&] {
            if (f.model.loading())
                shownWhileLoading = shownNames(f.model);
        });
        f.refresh(true);
        QCOMPARE(shownWhileLoading, QStringList{u"Cached"_s});
        QCOMPARE(shownNames(f.model), QStringList{u"Cached"_s});
        QVERIFY(!f.model.loading());
        QVERIFY(f.notices.notices.isEmpty()); // silent
    }

    void emptyCacheAndFailedFetchShowNothing()
    {
        Fixture f;
        QVERIFY(f.ready());
        f.server.script({FakeHttpServer::close()});
        // Before the first refresh the list counts as loading, so the page does not claim to be
        // empty before anything was asked.
        QCOMPARE(f.model.status()->state(), ListStatus::State::Loading);
        f.refresh(false);
        QCOMPARE(f.model.count(), 0);
        // This refresh is not silent, so the failed fetch gives one notice; the silent one in the
        // test above gives none.
        QCOMPARE(f.notices.notices.size(), 1);
        // With nothing cached and nothing fetched, loading has to end in the empty state and not
        // go on.
        QCOMPARE(f.model.status()->state(), ListStatus::State::Empty);
        QCOMPARE(f.model.status()->text(), u"There are no items yet."_s);
    }

    void workEndingAfterThePageIsGoneChangesNothing()
    {
        ClientHarness h;
        QVERIFY(h.ready());
        ItemService service(h.api, h.cache);
        h.server.script({answer(Catalogue)});
        // Held by a pointer and not in the Fixture, because the model has to be destroyed while
        // its refresh is still running. The service and the harness outlive it.
        auto model = std::make_unique<ItemsModel>();
        model->setService(&service);
        // The coroutine starts at once and runs to its first suspension, so the work is under way
        // when the model is destroyed.
        auto running = model->refreshTask(true);
        model.reset();
        QCoro::waitFor(running); // must not touch the destroyed model
        // The refresh stops before its fetch once the model is gone, so the scripted answer stays
        // unused.
        QCOMPARE(h.server.requests().size(), 0);
    }

    void createdTodayFollowsTheComputersDate_data()
    {
        QTest::addColumn<QString>("createdAt");
        QTest::addColumn<bool>("today");
        // The first and the last millisecond of the day both count as today.
        QTest::addRow("this morning") << u"2024-01-04T00:00:00.000"_s << true;
        QTest::addRow("late tonight") << u"2024-01-04T23:59:59.999"_s << true;
        QTest::addRow("yesterday") << u"2024-01-03T23:59:59.000"_s << false;
        // Month and day alone are not enough; the year has to match too.
        QTest::addRow("same day a year ago") << u"2023-01-04T10:00:00.000"_s << false;
    }

    void createdTodayFollowsTheComputersDate()
    {
        QFETCH(QString, createdAt);
        QFETCH(bool, today);
        Fixture f;
        QVERIFY(f.ready());
        f.server.script({answer(QJsonArray{item(1, u"A"_s, createdAt)})});
        f.refresh(true);
        QCOMPARE(f.model.data(f.model.index(0), ItemsModel::CreatedTodayRole).toBool(), today);
    }

    void deleteRefreshesWhateverTheAnswer_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<QByteArrayList>("requests");
        // A confirmed delete is followed by two list requests, a cancelled one by a single
        // request. The wait below uses the length of this list, so it has to change together with
        // the number of refreshes.
        QTest::addRow("confirmed") << true << QByteArrayList{"DELETE /api/items/2", "GET /api/items", "GET /api/items"};
        QTest::addRow("cancelled") << false << QByteArrayList{"GET /api/items"};
    }

    void deleteRefreshesWhateverTheAnswer()
    {
        QFETCH(bool, confirmed);
        QFETCH(QByteArrayList, requests);
        Fixture f;
        QVERIFY(f.ready());
        // Answers are handed out in order: the first belongs to the DELETE, the second to the list
        // request after it.
        f.server.script(
            {FakeHttpServer::envelope(200, u"Item 'salt' deleted."_s, QJsonValue(), u"success"_s), answer(Catalogue)});
        // Without a DELETE the deletion reply would go to the list request, so the script is
        // replaced by the list alone.
        if (!confirmed)
            f.server.script({answer(Catalogue)});
        f.model.answerDelete(2, confirmed);
        QTRY_COMPARE(f.server.requests().size(), requests.size());
        QTRY_VERIFY(!f.model.loading());
        QByteArrayList sent;
        // Method and path are compared in the order they arrived, so a list request sent ahead of
        // the DELETE would fail.
        for (const auto &request : f.server.requests())
            sent.append(request.method + ' ' + request.target);
        QCOMPARE(sent, requests);
        // The scripted server still lists salt after the delete, so six rows show that the model
        // takes the server's list and does not remove the row by itself.
        QCOMPARE(f.model.count(), Catalogue.size());
    }
};

// A QCoreApplication is enough here, and it provides the event loop that the waits in these tests
// need.
QTEST_GUILESS_MAIN(TestItemsModel)
#include "tst_itemsmodel.moc"
