// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/model/store.h"
#include "client/shop/listresource.h"
#include "tests/support/clientharness.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTest>

#include <QCoro/QCoroTask>

#include <memory>

using namespace Qt::StringLiterals;

// Checks how a list resource keeps its rows, its cache entry and the server's answer in step. The
// tests start from Kept, which keep() puts in both the cache and the rows, and then script an
// answer. The ids tell the outcome: 3 means that Fresh came in, 1 and 2 that the old list
// survived. QCoro::waitFor runs each coroutine to its end in an event loop, so a test reads as
// plain sequential steps.
Q_LOGGING_CATEGORY(lcListTest, "ovra.test.list")

namespace {
const QString Key = u"stores"_s;

QJsonObject store(qint64 id, const QString &name)
{
    return {{u"id"_s, id}, {u"name"_s, name}, {u"address"_s, u"Bole"_s}, {u"type"_s, u"Shop"_s}};
}

// Kept and Fresh share no id, so comparing ids is enough to tell which list is showing.
const QJsonArray Kept{store(1, u"Central Shop"_s), store(2, u"Riverside Shop"_s)};
const QJsonArray Fresh{store(3, u"Main Storage"_s)};

// Takes any JSON value, not just an array, so that a test can send null or an object in place of
// the list.
FakeHttpServer::Answer listAnswer(const QJsonValue &data)
{
    return FakeHttpServer::envelope(200, QJsonValue(), data);
}

QList<qint64> ids(const QList<Store> &stores)
{
    QList<qint64> out;
    // A store without an id counts as -1 instead of being skipped, so it still shows up in a
    // comparison.
    for (const Store &store : stores)
        out.append(store.id.value_or(-1));
    return out;
}

/// What a service that keeps a list is, to the resource: its owner.
struct Owner : QObject
{
    Owner(ApiClient &api, CacheStore &cache) : list(this, api, cache, u"/stores"_s, Key, lcListTest, u"stores"_s) {}
    // Being a member, the resource is destroyed together with its owner.
    ListResource<Store> list;
};
} // namespace

/// The cached-list resource against a scripted server and a cache in a folder of its own:
/// the cached rows at once, a fetch that replaces them, the last good list kept through every
/// failure, a fetch only after a change that went through, and an owner that went meanwhile.
class TestListResource : public QObject
{
    Q_OBJECT

    struct Fixture : ClientHarness
    {
        // Held by pointer so that a test can destroy the owner early. The reference below dangles
        // from then on and must not be used after owner.reset().
        std::unique_ptr<Owner> owner = std::make_unique<Owner>(api, cache);
        ListResource<Store> &list = owner->list;

        /// The rows and the cache both hold `Kept`.
        void keep()
        {
            // The cache is filled first and the rows are then loaded from it, so this setup needs
            // no answer from the server.
            QVERIFY(QCoro::waitFor(cache.write(Key, Kept)));
            QCOMPARE(ids(QCoro::waitFor(list.loadCached())), (QList<qint64>{1, 2}));
        }
    };

private Q_SLOTS:
    void cachedRowsShowAtOnceAndASilentFetchReplacesThem()
    {
        Fixture f;
        QVERIFY(f.ready());
        int changes = 0;
        Subscription watching = f.list.rows().subscribe([&](const QList<Store> &) { ++changes; });
        f.keep();
        QCOMPARE(ids(f.list.value()), (QList<qint64>{1, 2}));
        // Loading from the cache must not ask the server.
        QCOMPARE(f.server.requests().size(), 0);
        QCOMPARE(changes, 2); // the replayed empty list, then the cached one

        f.server.script({listAnswer(Fresh)});
        const auto fetched = QCoro::waitFor(f.list.fetch(true));
        QVERIFY(fetched.has_value());
        QCOMPARE(ids(*fetched), (QList<qint64>{3}));
        QCOMPARE(ids(f.list.value()), (QList<qint64>{3}));
        QCOMPARE(f.server.requests().constFirst().target, "/api/stores"_ba);
        // The comparison is retried for a while, as the cache may be written only after the fetch
        // has returned.
        QTRY_COMPARE(QCoro::waitFor(f.cache.read(Key)), QJsonValue(Fresh));
    }

    void aListThatCannotBeHadKeepsTheLastGoodOne_data()
    {
        QTest::addColumn<FakeHttpServer::Answer>("answer");
        QTest::addColumn<QString>("logged");
        QTest::addRow("refused") << FakeHttpServer::envelope(403, u"Refused."_s, QJsonValue(), u"error"_s, 6000)
                                 << QString();
        QTest::addRow("cut off") << FakeHttpServer::close() << QString();
        // A null answer is no list, but it is not malformed either, so no warning is expected.
        QTest::addRow("no data") << listAnswer(QJsonValue()) << QString();
        QTest::addRow("not a list") << listAnswer(QJsonObject{{u"id"_s, 1}}) << u"the server's stores cannot be read"_s;
        // One bad element spoils the whole answer: store 4 in front of it is valid, yet it must
        // not get into the rows.
        QTest::addRow("a store that is not one")
            << listAnswer(QJsonArray{store(4, u"Bole"_s), u"Bole"_s}) << u"the server's stores cannot be read"_s;
    }
    void aListThatCannotBeHadKeepsTheLastGoodOne()
    {
        QFETCH(FakeHttpServer::Answer, answer);
        QFETCH(QString, logged);
        Fixture f;
        QVERIFY(f.ready());
        f.keep();
        // The expected warning has to be announced before the fetch that logs it; Qt Test also
        // fails the test if the warning never comes.
        if (!logged.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(logged));
        f.server.script({answer});
        QVERIFY(!QCoro::waitFor(f.list.fetch(true)).has_value());
        QCOMPARE(ids(f.list.value()), (QList<qint64>{1, 2}));
        QCOMPARE(QCoro::waitFor(f.cache.read(Key)), QJsonValue(Kept));
    }

    void aCacheThatCannotBeReadKeepsTheRows()
    {
        Fixture f;
        QVERIFY(f.ready());
        f.keep();
        // Replaces the cached entry without going through the resource: still an array, but
        // holding a string where a store belongs.
        QVERIFY(QCoro::waitFor(f.cache.write(Key, QJsonArray{u"Bole"_s})));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"the cached stores cannot be read"_s));
        // The call returns the rows already held, not an empty list.
        QCOMPARE(ids(QCoro::waitFor(f.list.loadCached())), (QList<qint64>{1, 2}));
        QCOMPARE(ids(f.list.value()), (QList<qint64>{1, 2}));
    }

    void aChangeIsFollowedByAFetchOnlyWhenItWentThrough_data()
    {
        QTest::addColumn<FakeHttpServer::Answer>("answer");
        QTest::addColumn<bool>("wentThrough");
        QTest::addRow("done") << FakeHttpServer::envelope(200, u"Done."_s, QJsonValue(), u"success"_s) << true;
        QTest::addRow("refused") << FakeHttpServer::envelope(403, u"Refused."_s, QJsonValue(), u"error"_s, 6000)
                                 << false;
        // With an empty body there is no envelope to read, and the write must still resolve to
        // false.
        QTest::addRow("refused without a body") << FakeHttpServer::raw(500, QByteArray()) << false;
    }
    void aChangeIsFollowedByAFetchOnlyWhenItWentThrough()
    {
        QFETCH(FakeHttpServer::Answer, answer);
        QFETCH(bool, wentThrough);
        Fixture f;
        QVERIFY(f.ready());
        f.keep();
        // The list is scripted for the refused rows too, so that a fetch made by mistake would be
        // answered and change the ids to 3.
        f.server.script({answer, listAnswer(Fresh)});
        QCOMPARE(QCoro::waitFor(f.list.write(f.api.post(u"/stores"_s, QJsonObject{{u"name"_s, u"Piassa"_s}}))),
                 wentThrough);
        const auto &requests = f.server.requests();
        QCOMPARE(requests.size(), wentThrough ? 2 : 1);
        QCOMPARE(requests.constFirst().method, "POST"_ba);
        // The answer comes once the fetch is done: the rows are already the server's.
        QCOMPARE(ids(f.list.value()), (wentThrough ? QList<qint64>{3} : QList<qint64>{1, 2}));
        // A second request exists only after a change that went through; at(1) would be out of
        // range otherwise.
        if (wentThrough) {
            QCOMPARE(requests.at(1).method, "GET"_ba);
            QCOMPARE(requests.at(1).target, "/api/stores"_ba);
        }
    }

    void anOwnerGoneMidFetchChangesNothing()
    {
        Fixture f;
        QVERIFY(f.ready());
        f.keep();
        f.server.script({listAnswer(Fresh)});
        // A QCoro task starts running when it is called, so the request is under way before the
        // owner is destroyed on the next line.
        auto fetching = f.list.fetch(false);
        f.owner.reset();
        QVERIFY(!QCoro::waitFor(std::move(fetching)).has_value());
        // The single request shows that the fetch had really begun; the cache check after it shows
        // that the late answer was not stored.
        QCOMPARE(f.server.requests().size(), 1);
        QCOMPARE(QCoro::waitFor(f.cache.read(Key)), QJsonValue(Kept));
    }
};

QTEST_GUILESS_MAIN(TestListResource)
#include "tst_listresource.moc"
