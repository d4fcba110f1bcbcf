// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/stock/itemservice.h"
#include "tests/support/clientharness.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace {

// Runs the item service's coroutines to their end and then compares the recorded requests, the
// notices and the value cached under "items". A test builds a fresh Fixture, waits for ready(),
// and scripts the replies before the call that will use them, since a reply must be waiting when
// the request arrives. Replies are handed out in order and the last one repeats, so a single
// scripted reply can serve several requests. The helpers build the JSON on both sides: what the
// server answers and what a request body has to equal.
QJsonObject item(qint64 id, const QString &name)
{
    return {{u"id"_s, id}, {u"name"_s, name}, {u"description"_s, QJsonValue()}, {u"minRestock"_s, 5}};
}

// The order is neither by id (3, 1, 2) nor by name, with or without regard to case, so sorting
// anywhere on the way to the cache would fail the comparisons.
const QJsonArray Catalogue{item(3, u"Sugar 1kg"_s), item(1, u"Rice 5kg"_s), item(2, u"salt"_s)};

// Puts data first, because that is what most cases vary, and reorders the arguments for
// envelope(). With only data given, the reply is a 200 of kind "success" without a message.
FakeHttpServer::Answer answer(const QJsonValue &data, const QJsonValue &output = QJsonValue(), int status = 200,
                              const QJsonValue &kind = u"success"_s)
{
    return FakeHttpServer::envelope(status, output, data, kind);
}

// An item without a name becomes "?", so a lost name shows up as a readable mismatch in the
// compared lists.
QStringList names(const QList<Item> &items)
{
    QStringList out;
    for (const Item &i : items)
        out.append(i.name.value_or(u"?"_s));
    return out;
}

// A body that is not a JSON object yields an empty object here, so the comparison with the
// expected fields fails instead of the test crashing.
QJsonObject bodyOf(const FakeHttpServer::Request &request)
{
    return QJsonDocument::fromJson(request.body).object();
}

} // namespace

/// The catalogue endpoints against a scripted server: what each call sends, what reaches
/// the cache, and what each failure leaves behind.
class TestItemService : public QObject
{
    Q_OBJECT

    struct Fixture : ClientHarness
    {
        // The harness is the base class, so api and cache exist before this service is built and
        // outlive it.
        ItemService items{api, cache};
    };

private Q_SLOTS:
    void fetchCachesTheServersListAndKeepsItsOrder()
    {
        Fixture f;
        QVERIFY(f.ready());
        f.server.script({answer(Catalogue)});
        const auto fetched = QCoro::waitFor(f.items.fetchItems(true));
        // Must come before the dereference below: QVERIFY leaves the test on failure, so an empty
        // result is never read.
        QVERIFY(fetched);
        QCOMPARE(names(*fetched), QStringList({u"Sugar 1kg"_s, u"Rice 5kg"_s, u"salt"_s}));
        QCOMPARE(f.server.requests().at(0).method, "GET"_ba);
        QCOMPARE(f.server.requests().at(0).target, "/api/items"_ba);
        // Compares the whole array, so fields the Item list does not show here, such as the null
        // description, must reach the cache unchanged too.
        QCOMPARE(QCoro::waitFor(f.cache.read(u"items"_s)), QJsonValue(Catalogue));
        QCOMPARE(names(QCoro::waitFor(f.items.cachedItems())), names(*fetched));
    }

    // The first two rows send the same 500 reply and differ only in the silent flag, which turns
    // one notice into none. The last two rows are successful envelopes whose data cannot be read
    // as items.
    void failedFetchLeavesTheCache_data()
    {
        QTest::addColumn<FakeHttpServer::Answer>("reply");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<int>("notices");
        QTest::addRow("server error, silent") << answer(QJsonValue(), u"boom"_s, 500, u"error"_s) << true << 0;
        QTest::addRow("server error, not silent") << answer(QJsonValue(), u"boom"_s, 500, u"error"_s) << false << 1;
        QTest::addRow("connection cut") << FakeHttpServer::close() << false << 1;
        QTest::addRow("data is not a list") << answer(QJsonObject{{u"id"_s, 1}}) << true << 0;
        // One bad element refuses the whole list: the valid item before the 7 is not kept on its
        // own.
        QTest::addRow("an element is not an item") << answer(QJsonArray{item(1, u"a"_s), 7}) << true << 0;
    }

    void failedFetchLeavesTheCache()
    {
        QFETCH(FakeHttpServer::Answer, reply);
        QFETCH(bool, silent);
        QFETCH(int, notices);
        Fixture f;
        QVERIFY(f.ready());
        // Seeds the cache first, so a fetch that cleared or overwrote it on failure would be seen
        // by the last comparison.
        QCoro::waitFor(f.cache.write(u"items"_s, Catalogue));
        f.server.script({reply});
        QVERIFY(!QCoro::waitFor(f.items.fetchItems(silent)));
        QCOMPARE(f.notices.notices.size(), notices);
        QCOMPARE(QCoro::waitFor(f.cache.read(u"items"_s)), QJsonValue(Catalogue));
    }

    void cachedItemsAreEmptyWhenNothingReadableIsCached_data()
    {
        QTest::addColumn<QJsonValue>("cached");
        QTest::addRow("absent") << QJsonValue();
        QTest::addRow("not a list") << QJsonValue(u"items"_s);
        // The id is a string where a number is expected. The cached value is a proper list, so
        // this row reaches the parsing of the elements.
        QTest::addRow("an element with a wrong type") << QJsonValue(QJsonArray{QJsonObject{{u"id"_s, u"x"_s}}});
    }

    void cachedItemsAreEmptyWhenNothingReadableIsCached()
    {
        QFETCH(QJsonValue, cached);
        Fixture f;
        QVERIFY(f.ready());
        // The "absent" row writes nothing at all, which tests a missing key and not a stored null.
        if (!cached.isNull())
            QCoro::waitFor(f.cache.write(u"items"_s, cached));
        QVERIFY(QCoro::waitFor(f.items.cachedItems()).isEmpty());
    }

    // createItem() takes no minimum restock, yet the body must carry 0. A missing description is
    // sent as an explicit null, not left out.
    void createSendsMinRestockZero_data()
    {
        QTest::addColumn<std::optional<QString>>("description");
        QTest::addColumn<QJsonValue>("sent");
        QTest::addRow("with a description") << std::optional(u"*white*"_s) << QJsonValue(u"*white*"_s);
        QTest::addRow("without") << std::optional<QString>() << QJsonValue(QJsonValue::Null);
    }

    void createSendsMinRestockZero()
    {
        QFETCH(std::optional<QString>, description);
        QFETCH(QJsonValue, sent);
        Fixture f;
        QVERIFY(f.ready());
        // Status 201 has to count as success just as 200 does.
        f.server.script({answer(item(9, u"Tea"_s), u"Item 'Tea' created."_s, 201)});
        QVERIFY(QCoro::waitFor(f.items.createItem(u"Tea"_s, description)));
        const auto &request = f.server.requests().at(0);
        QCOMPARE(request.method, "POST"_ba);
        QCOMPARE(request.target, "/api/items"_ba);
        const QJsonObject expected{{u"name"_s, u"Tea"_s}, {u"minRestock"_s, 0}, {u"description"_s, sent}};
        // Object equality is exact in both directions, so an extra key in the body fails as surely
        // as a missing one.
        QCOMPARE(bodyOf(request), expected);
        QCOMPARE(f.notices.notices.at(0).text, u"Item 'Tea' created."_s);
        // The cached list waits for the next fetch.
        QVERIFY(QCoro::waitFor(f.cache.read(u"items"_s)).isNull());
    }

    // The rows cover each optional being absent in turn, plus a whole and a fractional number: 12
    // must go out as 12 and 2.5 as 2.5.
    void updateSendsEveryFieldWithNullsForWhatIsMissing_data()
    {
        QTest::addColumn<std::optional<Number>>("minRestock");
        QTest::addColumn<std::optional<QString>>("description");
        QTest::addColumn<QJsonValue>("sentMinRestock");
        QTest::addColumn<QJsonValue>("sentDescription");
        QTest::addRow("cleared min restock")
            << std::optional<Number>() << std::optional(u"d"_s) << QJsonValue(QJsonValue::Null) << QJsonValue(u"d"_s);
        QTest::addRow("integer") << std::optional(Number(12)) << std::optional<QString>() << QJsonValue(12)
                                 << QJsonValue(QJsonValue::Null);
        QTest::addRow("decimal") << std::optional(Number(2.5)) << std::optional(u""_s) << QJsonValue(2.5)
                                 << QJsonValue(u""_s);
    }

    void updateSendsEveryFieldWithNullsForWhatIsMissing()
    {
        QFETCH(std::optional<Number>, minRestock);
        QFETCH(std::optional<QString>, description);
        QFETCH(QJsonValue, sentMinRestock);
        QFETCH(QJsonValue, sentDescription);
        Fixture f;
        QVERIFY(f.ready());
        f.server.script({answer(item(4, u"Salt"_s), u"Item 'Salt' updated."_s)});
        QVERIFY(QCoro::waitFor(f.items.updateItem(4, u"Salt"_s, minRestock, description)));
        const auto &request = f.server.requests().at(0);
        QCOMPARE(request.method, "PATCH"_ba);
        // The id travels only in the path. The expected body below has no id, so sending it there
        // as well would fail.
        QCOMPARE(request.target, "/api/items/4"_ba);
        const QJsonObject expected{
            {u"name"_s, u"Salt"_s}, {u"minRestock"_s, sentMinRestock}, {u"description"_s, sentDescription}};
        QCOMPARE(bodyOf(request), expected);
    }

    void refusedWritesResolveFalse_data()
    {
        QTest::addColumn<FakeHttpServer::Answer>("reply");
        QTest::addRow("duplicate name") << answer(QJsonValue(), u"An item named 'Tea' already exists."_s, 409,
                                                  u"error"_s);
        // The status is 200, but the kind "warn" makes the write a refusal: success depends on the
        // envelope and not on the HTTP status alone.
        QTest::addRow("warn envelope") << answer(QJsonValue(), u"no"_s, 200, u"warn"_s);
        QTest::addRow("no answer") << FakeHttpServer::close();
    }

    void refusedWritesResolveFalse()
    {
        QFETCH(FakeHttpServer::Answer, reply);
        Fixture f;
        QVERIFY(f.ready());
        // This one reply answers the create, the update and the delete below.
        f.server.script({reply});
        QVERIFY(!QCoro::waitFor(f.items.createItem(u"Tea"_s, std::nullopt)));
        QVERIFY(!QCoro::waitFor(f.items.updateItem(1, u"Tea"_s, Number(1), std::nullopt)));
        QVERIFY(!QCoro::waitFor(f.items.deleteItem(1)));
        // A failed delete fetches nothing afterwards. (A cut connection may be retried once.)
        for (const auto &request : f.server.requests())
            QVERIFY(request.method != "GET");
        // One notice for each refused call. A retry after a cut connection must not add another.
        QCOMPARE(f.notices.notices.size(), 3);
    }

    void deleteFetchesTheCatalogueSilentlyBeforeResolving()
    {
        Fixture f;
        QVERIFY(f.ready());
        const QJsonArray rest{item(1, u"Rice 5kg"_s)};
        // The first reply belongs to the DELETE and the second to the GET that follows it. The
        // second carries a message of its own so that a refetch that was not silent would show up
        // in the notices.
        f.server.script({answer(QJsonValue(), u"Item 'Sugar 1kg' deleted."_s), answer(rest, u"listed"_s)});
        QVERIFY(QCoro::waitFor(f.items.deleteItem(3)));
        // Checked before the two requests are read by index. Both were already sent when
        // deleteItem() resolved, so a caller can read the new list from the cache straight away.
        QCOMPARE(f.server.requests().size(), 2);
        QCOMPARE(f.server.requests().at(0).method, "DELETE"_ba);
        QCOMPARE(f.server.requests().at(0).target, "/api/items/3"_ba);
        QCOMPARE(f.server.requests().at(1).target, "/api/items"_ba);
        QCOMPARE(QCoro::waitFor(f.cache.read(u"items"_s)), QJsonValue(rest));
        // The delete's own message shows; the refetch is silent.
        QCOMPARE(f.noticeTexts(), QStringList{u"Item 'Sugar 1kg' deleted."_s});
    }
};

// Needs no GUI application, only an event loop. The .moc include is required because the Q_OBJECT
// class is defined in this source file.
QTEST_GUILESS_MAIN(TestItemService)
#include "tst_itemservice.moc"
