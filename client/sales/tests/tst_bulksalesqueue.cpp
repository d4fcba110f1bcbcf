// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/calendar/clock.h"
#include "client/sales/bulkrecordsmodel.h"
#include "client/sales/bulksalesqueue.h"
#include "client/sales/salesservice.h"
#include "client/shop/storecontroller.h"
#include "tests/support/clientharness.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <QCoro/QCoroTask>

#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Runs the offline sale queue against a scripted server and a cache store, with a fixed clock and
// scripted ids so that records and requests can be compared exactly. A test typically builds a
// `Fixture`, queues sales through it, scripts the answers before the send that consumes them, and
// then compares the queue in memory, the cached array and the requests the server received. The
// test of the client's death starts this same program as a child process, which `main` hands to
// `queueTenAndDie` instead of the test runner.
class FixedClock : public Clock
{
public:
    QDateTime now() const override { return time; }
    // Public so that a test can move the clock. The 42 seconds tell the two time fields of a
    // record apart: `added_at` keeps them, `date` stops at the minute.
    QDateTime time{QDate(2025, 1, 31), QTime(9, 5, 42)};
};

// The row's own id differs from the item's (item 3 sits in row 43), so a record that took the
// wrong one of the two would fail the check on `item_id`.
Inventory stockRow(qint64 itemId, const QString &name)
{
    return Inventory::fromJson(QJsonObject{
        {u"id"_s, 40 + itemId},
        {u"quantity"_s, 12},
        {u"storeId"_s, 2},
        {u"itemId"_s, itemId},
        {u"item"_s, QJsonObject{{u"id"_s, itemId}, {u"name"_s, name}}},
    });
}

// Its id is the `storeId` that `stockRow` writes, so the row and the store passed to one enqueue
// belong together.
Store riverside()
{
    return Store::fromJson(QJsonObject{{u"id"_s, 2}, {u"name"_s, u"Riverside Shop"_s}, {u"type"_s, u"Shop"_s}});
}

// The records travel under `data`. A body that is not such an object gives an empty array, so a
// wrong request shows up as a failed size check.
QJsonArray sentRecords(const FakeHttpServer::Request &request)
{
    return QJsonDocument::fromJson(request.body).object().value(u"data"_s).toArray();
}

// Keeps the queue's order, so comparing the result checks the order of the records as well as
// which ones are left.
QList<qint64> queuedIds(BulkSalesQueue &queue)
{
    QList<qint64> ids;
    for (const QJsonObject &record : queue.records().value())
        ids.append(record.value(u"id"_s).toInteger());
    return ids;
}

// The rejected records are the payload of the answer: an empty array means that all were recorded,
// while a null value means that the server gave no list at all.
FakeHttpServer::Answer bulkAnswer(const QJsonValue &rejected, const QString &informType = u"success"_s)
{
    return FakeHttpServer::envelope(200, u"Sent."_s, rejected, informType);
}

// Answers the read of the day's sales that follows a send the server took. Tests script it right
// behind the `bulkAnswer` it belongs to.
FakeHttpServer::Answer emptyDay()
{
    return FakeHttpServer::envelope(200, QJsonValue(), QJsonArray{});
}

} // namespace

/// The offline queue against a scripted server: what a queued sale holds, that it survives
/// the client's death, what keeps a send from starting, and how an answer (or its loss)
/// changes the queue.
class TestBulkSalesQueue : public QObject
{
    Q_OBJECT

    struct Fixture : ClientHarness
    {
        // Members are built in the order they are declared, after the `ClientHarness` base, so
        // each must stand below those passed to it: `stores` before `sales`, and `sales` and
        // `clock` before `queue`.
        FixedClock clock;
        StoreController stores{api, cache};
        SalesService sales{api, cache, stores};
        BulkSalesQueue queue{api, cache, notices, sales, clock};
        QList<qint64> ids{11, 22, 33, 44, 55, 66, 77, 88, 99, 111, 122, 133};
        int inventoryRefreshes = 0;

        Fixture()
        {
            // Ids are taken from the front, so the first three sales of a test are 11, 22 and 33.
            // The lambda reads the member at each draw, which lets a test replace `ids` after the
            // fixture is built.
            queue.setIdSource([this] { return ids.isEmpty() ? qint64(1) : ids.takeFirst(); });
            // Only counts the calls, so a test can tell whether a send asked for fresh stock
            // without scripting a further answer for it.
            sales.setInventoryRefresh([this](bool) -> QCoro::Task<> {
                ++inventoryRefreshes;
                co_return;
            });
        }

        // Waits until the enqueue has finished but drops its result, so callers check the queue
        // itself. Each sale is of item 3 in store 2; only the name, the amounts and the drawn id
        // tell sales apart.
        void enqueue(const QString &name, std::optional<Number> quantity = Number(2),
                     std::optional<Number> price = Number(110))
        {
            QCoro::waitFor(
                queue.enqueueSale(stockRow(3, name), riverside(), quantity, price, std::nullopt, QDate(2025, 1, 31)));
        }
    };

private Q_SLOTS:
    // Reads the record back from the cache, not from the queue, so it checks what was really
    // saved. The card is then checked against the same sale: 2.5 × 110 gives the total of 275.
    void queuedSaleHoldsWhatTheServerAndTheCardsNeed()
    {
        Fixture f;
        QVERIFY(f.ready());
        QCoro::waitFor(f.queue.enqueueSale(stockRow(3, u"Sugar 1kg"_s), riverside(), Number(2.5), Number(110),
                                           u"paid in cash"_s, QDate(2025, 1, 30)));
        const QJsonArray stored = QCoro::waitFor(f.cache.read(u"bulk_sales_records"_s)).toArray();
        QCOMPARE(stored.size(), 1);
        const QJsonObject record = stored.first().toObject();
        QCOMPARE(record.value(u"item_id"_s), QJsonValue(3));
        QCOMPARE(record.value(u"store_id"_s), QJsonValue(2));
        QCOMPARE(record.value(u"quantity"_s), QJsonValue(2.5));
        QCOMPARE(record.value(u"price"_s), QJsonValue(110));
        // The sale day with the clock's time of day.
        QCOMPARE(record.value(u"date"_s), QJsonValue(u"2025-01-30-09-05"_s));
        QCOMPARE(record.value(u"note"_s), QJsonValue(u"paid in cash"_s));
        QCOMPARE(record.value(u"id"_s), QJsonValue(11));
        // Comes from the clock alone, so it falls on the 31st although the sale is dated the 30th.
        QCOMPARE(record.value(u"added_at"_s), QJsonValue(u"2025-01-31T09:05:42.000"_s));
        QCOMPARE(record.value(u"item"_s).toObject().value(u"name"_s), QJsonValue(u"Sugar 1kg"_s));
        QCOMPARE(record.value(u"store"_s).toObject().value(u"name"_s), QJsonValue(u"Riverside Shop"_s));
        QCOMPARE(f.queue.count(), 1);

        const QModelIndex card = f.queue.cards()->index(0);
        QCOMPARE(card.data(BulkRecordsModel::ItemNameRole).toString(), u"Sugar 1kg"_s);
        QCOMPARE(card.data(BulkRecordsModel::QuantityRole).toString(), u"2.5"_s);
        QCOMPARE(card.data(BulkRecordsModel::TotalRole).toString(), u"275"_s);
        QCOMPARE(card.data(BulkRecordsModel::StoreNameRole).toString(), u"Riverside Shop"_s);
        QVERIFY(!card.data(BulkRecordsModel::HasReasonRole).toBool());
        // Queued today: the time on the Ethiopian clock; on a later day the month and day come first.
        QCOMPARE(card.data(BulkRecordsModel::AddedAtRole).toString(), u"Added At: 03:05 D"_s);
        // The text is worked out when it is read, so moving the clock is enough to change it. 31
        // January is the 23rd day of the fifth Ethiopian month, and 09:05 is 03:05 on a clock that
        // starts its day six hours later.
        f.clock.time = f.clock.time.addDays(1);
        QCOMPARE(card.data(BulkRecordsModel::AddedAtRole).toString(), u"Added At: 05-23 03:05 D"_s);
    }

    // An id already in the queue is drawn again; the range is 0 to 9,999,999.
    void idsAreUniqueWithinTheQueue()
    {
        Fixture f;
        QVERIFY(f.ready());
        // The first sale takes 5. The second draws 5 and 5 again, then takes 0. The third draws 5
        // and 0, both in use by now, and takes 9,999,999. Three sales use up all seven draws.
        f.ids = {5, 5, 5, 0, 5, 0, 9'999'999};
        for (int n = 0; n < 3; ++n)
            f.enqueue(u"Sugar 1kg"_s);
        QCOMPARE(queuedIds(f.queue), (QList<qint64>{5, 0, 9'999'999}));

        // This queue is given no id source, so it draws its ids itself. It works on the same
        // cache, and the three sales stored there count as its own without a call to `loadQueue`.
        BulkSalesQueue drawing(f.api, f.cache, f.notices, f.sales, f.clock);
        QSet<qint64> drawn;
        for (int n = 0; n < 30; ++n) {
            QCoro::waitFor(drawing.enqueueSale(stockRow(3, u"Rice"_s), riverside(), Number(1), Number(1), std::nullopt,
                                               QDate(2025, 1, 31)));
        }
        for (const QJsonObject &record : drawing.records().value()) {
            const qint64 id = record.value(u"id"_s).toInteger();
            QVERIFY(id >= 0 && id <= BulkSalesQueue::MaxId);
            drawn.insert(id);
        }
        // The 3 sales from before and the 30 new ones. A set drops duplicates, so a single
        // repeated id would leave fewer than 33.
        QCOMPARE(drawn.size(), 33);
    }

    // Ten sales queued, then the client dies at once: a new client finds all ten.
    void queuedSalesSurviveAKilledClient()
    {
        QTemporaryDir documents;
        QProcess child;
        // The child is this same executable, started with the option that `main` looks for. It has
        // to be a process of its own, as the kill would otherwise end the test run too.
        child.setProgram(QCoreApplication::applicationFilePath());
        child.setArguments({u"--queue-ten-and-die"_s, documents.path()});
        child.start();
        QVERIFY(child.waitForFinished(30000));
        // Also tells the kill from the child's other two ends: returning 1 when the cache does not
        // open, or 2 when the kill fails, are both normal exits.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit); // killed, not a clean exit

        AccessToken token;
        RecordingNoticeSink notices;
        ApiClient api(QUrl(u"http://127.0.0.1:9/api"_s), token, notices);
        // Opens the folder the child wrote to. Nothing but the files in it passes from the dead
        // client to this one.
        CacheStore cache(documents.path());
        QVERIFY(QCoro::waitFor(cache.open()));
        FixedClock clock;
        StoreController stores(api, cache);
        SalesService sales(api, cache, stores);
        BulkSalesQueue queue(api, cache, notices, sales, clock);
        QCoro::waitFor(queue.loadQueue());
        QCOMPARE(queue.count(), 10);
        // Names count from 0, so this is the tenth sale, the one queued last before the kill.
        QCOMPARE(queue.records().value().at(9).value(u"item"_s).toObject().value(u"name"_s).toString(), u"Sale 9"_s);
    }

    // A queue that cannot be saved (a full disk, here a file that may not grow) queues
    // nothing: the enqueue says so, and the queue in memory stays what the file holds.
    void aSaleThatCannotBeSavedIsNotQueued()
    {
        Fixture f;
        // A first sale makes sure that the file exists and has content before its size is taken as
        // the limit.
        f.enqueue(u"Teff"_s);
        QCOMPARE(f.queue.count(), 1);
        const QString path = f.cache.filePath();
        const auto contents = [&path] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const QByteArray before = contents();

        std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails with EFBIG instead
        rlimit usual{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &usual), 0);
        rlimit tight = usual;
        // Only the soft limit is lowered, to the file's present size. A process may raise its soft
        // limit again up to the hard one, whereas without privileges it could not undo a lowered
        // hard limit.
        tight.rlim_cur = rlim_t(QFileInfo(path).size());
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &tight), 0);
        const bool saved = QCoro::waitFor(f.queue.enqueueSale(stockRow(3, u"Salt"_s), riverside(), Number(1),
                                                              Number(20), std::nullopt, QDate(2025, 1, 31)));
        // Put back before the results are checked: a failed check returns from the test at once
        // and would leave the limit in force for the tests after it.
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &usual), 0);
        QVERIFY(!saved);
        QCOMPARE(f.queue.count(), 1);
        // Byte for byte, so a failed write that left a part of the new record behind would be
        // noticed, even if the count in memory were right.
        QCOMPARE(contents(), before);

        f.enqueue(u"Salt"_s); // room again: the next try is kept
        QCOMPARE(f.queue.count(), 2);
        // A new queue on the same cache has to read the stored records, so this counts what was
        // saved and not what `f.queue` holds in memory.
        BulkSalesQueue reread(f.api, f.cache, f.notices, f.sales, f.clock);
        QCoro::waitFor(reread.loadQueue());
        QCOMPARE(reread.count(), 2);
    }

    // Records without quantity or price keep the whole queue back: the notice names them,
    // their cards are marked, and nothing is sent.
    void incompleteRecordsBlockTheSendAndAreNamed_data()
    {
        // The lists run in parallel: entry i of each of the three describes the record named "Item
        // i".
        QTest::addColumn<QList<bool>>("hasQuantity");
        QTest::addColumn<QList<bool>>("hasPrice");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QList<bool>>("marked");
        QTest::addRow("no quantity") << QList<bool>{true, false, true} << QList<bool>{true, true, true}
                                     << u"Cannot send: Item 1 has no quantity. Delete it and queue the sale again."_s
                                     << QList<bool>{false, true, false};
        // Record 1 is complete, so it is neither named nor marked. Record 2 lacks both values and
        // gets one clause for the two, and with two records to delete the advice turns to the
        // plural.
        QTest::addRow("no price and neither")
            << QList<bool>{true, true, false} << QList<bool>{false, true, false}
            << u"Cannot send: Item 0 has no price and Item 2 has no quantity and no price. Delete them and queue "
               u"the sales again."_s
            << QList<bool>{true, false, true};
    }

    void incompleteRecordsBlockTheSendAndAreNamed()
    {
        QFETCH(QList<bool>, hasQuantity);
        QFETCH(QList<bool>, hasPrice);
        QFETCH(QString, notice);
        QFETCH(QList<bool>, marked);
        Fixture f;
        QVERIFY(f.ready());
        for (qsizetype i = 0; i < hasQuantity.size(); ++i) {
            // The value is wrapped in `std::optional` because a conditional expression finds no
            // common type for a plain `Number` and `std::nullopt`.
            f.enqueue(u"Item %1"_s.arg(i), hasQuantity[i] ? std::optional(Number(1)) : std::nullopt,
                      hasPrice[i] ? std::optional(Number(10)) : std::nullopt);
        }
        QVERIFY(!QCoro::waitFor(f.queue.sendQueue()));
        // Not even the complete records went out, and the day's sales were not read either.
        QVERIFY(f.server.requests().isEmpty());
        QCOMPARE(f.noticeTexts(), QStringList{notice});
        QCOMPARE(f.notices.notices.last().kind, ToastTypes::error);
        QCOMPARE(f.queue.count(), 3);
        BulkRecordsModel *cards = f.queue.cards();
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(cards->index(row).data(BulkRecordsModel::BlockingRole).toBool(), marked[row]);
            // The problem text has to be there exactly where the card is marked, so both a missing
            // and a surplus explanation fail.
            QCOMPARE(cards->index(row).data(BulkRecordsModel::ProblemRole).toString().isEmpty(), !marked[row]);
        }

        // Deleting the blocking records lets the rest go.
        for (int row = 2; row >= 0; --row) {
            // Goes from the last row up, since a deletion moves the later rows. With rows 0 and 2
            // marked, deleting row 0 first would put the record of row 2 at row 1, and the index 2
            // would lie past the end.
            if (marked[row])
                QCoro::waitFor(f.queue.deleteRecord(f.queue.records().value().at(row).value(u"id"_s).toInteger()));
        }
        f.server.script({bulkAnswer(QJsonArray{}), emptyDay()});
        QVERIFY(QCoro::waitFor(f.queue.sendQueue()));
        QCOMPARE(f.queue.count(), 0);
        QVERIFY(f.queue.blocking().value().isEmpty());
    }

    // What the answer says decides what stays; no answer changes nothing.
    void answerDecidesWhatStays_data()
    {
        // `result` is what `sendQueue` returns and `left` the ids still queued afterwards. The two
        // are independent: a send can succeed and still leave records behind.
        QTest::addColumn<FakeHttpServer::Answer>("answer");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QList<qint64>>("left");
        QTest::addColumn<QString>("reasonOfFirstLeft");
        // The rejected sale is named by the id it was queued under, and 22 is the second of the
        // three sales the test queues.
        const QJsonObject sugarRejected{{u"sale"_s, QJsonObject{{u"id"_s, 22}, {u"item_id"_s, 3}}},
                                        {u"reason"_s, u"Not enough stock: 'Riverside Shop' holds 2 of 'Sugar 1kg'."_s}};
        QTest::addRow("one rejected") << bulkAnswer(QJsonArray{sugarRejected}, u"info"_s) << true << QList<qint64>{22}
                                      << u"Not enough stock: 'Riverside Shop' holds 2 of 'Sugar 1kg'."_s;
        QTest::addRow("all recorded") << bulkAnswer(QJsonArray{}) << true << QList<qint64>{} << QString();
        // The server took the send but did not say which sales it recorded, so all three stay
        // queued although the result is true.
        QTest::addRow("success without a list")
            << bulkAnswer(QJsonValue()) << true << QList<qint64>{11, 22, 33} << QString();
        QTest::addRow("refused") << FakeHttpServer::envelope(400, u"Sales must be a list."_s, QJsonValue(), u"error"_s)
                                 << false << QList<qint64>{11, 22, 33} << QString();
        // Closing the connection leaves open whether the server recorded anything. The queue
        // treats it like the refusal above: the result is false and all records stay.
        QTest::addRow("answer lost") << FakeHttpServer::close() << false << QList<qint64>{11, 22, 33} << QString();
    }

    void answerDecidesWhatStays()
    {
        QFETCH(FakeHttpServer::Answer, answer);
        QFETCH(bool, result);
        QFETCH(QList<qint64>, left);
        QFETCH(QString, reasonOfFirstLeft);
        Fixture f;
        QVERIFY(f.ready());
        for (const QString &name : {u"Rice 2kg"_s, u"Sugar 1kg"_s, u"Soap"_s})
            f.enqueue(name);
        QList<FakeHttpServer::Answer> answers{answer};
        if (result)
            answers.append(emptyDay()); // the day is read again after a send the server took
        f.server.script(answers);
        QCOMPARE(QCoro::waitFor(f.queue.sendQueue()), result);
        QCOMPARE(queuedIds(f.queue), left);
        // The cached array has to shrink together with the queue in memory, or records already
        // sent would come back at the next load.
        QCOMPARE(QCoro::waitFor(f.cache.read(u"bulk_sales_records"_s)).toArray().size(), left.size());
        if (!reasonOfFirstLeft.isEmpty())
            QCOMPARE(f.queue.cards()->index(0).data(BulkRecordsModel::ReasonRole).toString(), reasonOfFirstLeft);

        const QJsonArray firstBody = sentRecords(f.server.requests().constFirst());
        QCOMPARE(firstBody.size(), 3);
        // The whole object is compared, so an additional field would fail too. The item, the store
        // and `added_at` are kept in the queue for the cards but not sent, and an absent note goes
        // out as null.
        QCOMPARE(firstBody.at(0).toObject(), (QJsonObject{{u"id"_s, 11},
                                                          {u"item_id"_s, 3},
                                                          {u"store_id"_s, 2},
                                                          {u"quantity"_s, 2},
                                                          {u"price"_s, 110},
                                                          {u"date"_s, u"2025-01-31-09-05"_s},
                                                          {u"note"_s, QJsonValue()}}));
        if (result) {
            // The day read again after the send is the one the sales are dated on.
            QCOMPARE(f.server.requests().at(1).target, "/api/sales?date=2025-01-31"_ba);
            QCOMPARE(f.inventoryRefreshes, 1);
        } else {
            QCOMPARE(f.inventoryRefreshes, 0);
            // Sending again repeats the same records, ids and times, so the server can tell
            // which it has already recorded.
            f.server.script({bulkAnswer(QJsonArray{}), emptyDay()});
            QVERIFY(QCoro::waitFor(f.queue.sendQueue()));
            const auto &requests = f.server.requests();
            // The first request is the failed send itself, so the search starts behind it and
            // takes the next one to the same path, whatever lies between.
            const auto again = std::find_if(requests.begin() + 1, requests.end(),
                                            [](const auto &request) { return request.target == "/api/sales/bulk"_ba; });
            QVERIFY(again != requests.end());
            QCOMPARE(sentRecords(*again), firstBody);
            QCOMPARE(f.queue.count(), 0);
        }
        // Once all went, the sheet says that nothing waits instead of showing only "Confirm".
        if (f.queue.count() != 0)
            return;
        // Reached in three cases: when all were recorded at once, and in the two failed ones after
        // their second send has emptied the queue.
        QCOMPARE(f.queue.cards()->status()->state(), ListStatus::State::Empty);
        QCOMPARE(f.queue.cards()->status()->text(),
                 u"No sales are waiting to be sent. While \"Bulk Selling\" is on, new sales gather here."_s);
    }

    // A record rejected twice shows the newer reason, not the first one.
    void secondRejectionReplacesTheReason()
    {
        Fixture f;
        QVERIFY(f.ready());
        f.enqueue(u"Sugar 1kg"_s);
        const auto rejection = [](const QString &reason) {
            // Only the id and the reason come back. The check of `date` at the end relies on that:
            // a record rebuilt from the answer would have lost its other fields.
            return bulkAnswer(QJsonArray{QJsonObject{{u"sale"_s, QJsonObject{{u"id"_s, 11}}}, {u"reason"_s, reason}}},
                              u"info"_s);
        };
        // Each send gets its own pair of answers, as a rejection still counts as a send the server
        // took and is followed by the read of the day.
        f.server.script({rejection(u"Not enough stock: 'Riverside Shop' holds 0 of 'Sugar 1kg'."_s), emptyDay()});
        QVERIFY(QCoro::waitFor(f.queue.sendQueue()));
        f.server.script({rejection(u"You do not work in 'Riverside Shop'."_s), emptyDay()});
        QVERIFY(QCoro::waitFor(f.queue.sendQueue()));
        const QJsonObject record = f.queue.records().value().constFirst();
        QCOMPARE(record.value(u"reason"_s).toString(), u"You do not work in 'Riverside Shop'."_s);
        QCOMPARE(record.value(u"date"_s).toString(), u"2025-01-31-09-05"_s); // the record's own fields stay
    }

    void saleQueuedDuringASendStays()
    {
        Fixture f;
        QVERIFY(f.ready());
        f.enqueue(u"Rice 2kg"_s);
        f.enqueue(u"Sugar 1kg"_s);
        f.server.script({bulkAnswer(QJsonArray{}), emptyDay()});
        QSignalSpy received(&f.server, &FakeHttpServer::requestReceived);
        auto send = f.queue.sendQueue();
        // Runs the event loop until the server has the request but the client has not yet dealt
        // with the answer. A sale queued at this point cannot be among those sent.
        QVERIFY(received.wait());
        QVERIFY(f.queue.sending());
        f.enqueue(u"Soap"_s); // while the answer is on its way
        QVERIFY(QCoro::waitFor(std::move(send)));
        // The send removes the records it carried, 11 and 22, and not whatever is queued when the
        // answer comes. Emptying the whole list would lose sale 33.
        QCOMPARE(queuedIds(f.queue), QList<qint64>{33});
        QCOMPARE(QCoro::waitFor(f.cache.read(u"bulk_sales_records"_s)).toArray().size(), 1);
    }

    void aSecondSendDoesNotStartWhileOneRuns()
    {
        Fixture f;
        QVERIFY(f.ready());
        f.enqueue(u"Rice 2kg"_s);
        f.server.script({bulkAnswer(QJsonArray{}), emptyDay()});
        // A QCoro task starts running when it is called and goes on to its first suspension, so
        // this send is under way before the second one is tried. The task is kept in order to be
        // awaited afterwards.
        auto first = f.queue.sendQueue();
        QVERIFY(!QCoro::waitFor(f.queue.sendQueue()));
        QVERIFY(QCoro::waitFor(std::move(first)));
        // Counts only requests to the bulk path, because the read of the day's sales reaches the
        // same server.
        QCOMPARE(std::count_if(f.server.requests().begin(), f.server.requests().end(),
                               [](const auto &r) { return r.target == "/api/sales/bulk"_ba; }),
                 1);
    }

    void aSendCarriesAtMostWhatTheServerProcesses()
    {
        Fixture f;
        QVERIFY(f.ready());
        f.ids.clear();
        qint64 next = 0;
        f.queue.setIdSource([&next] { return next++; });
        QJsonArray many;
        // Five more than one send may carry: 1,005 records with the ids 0 to 1004. They are
        // written to the cache in one go and loaded from there, which spares as many single
        // enqueues.
        for (int n = 0; n < BulkSalesQueue::MaxPerSend + 5; ++n) {
            many.append(QJsonObject{{u"id"_s, n},
                                    {u"item_id"_s, 3},
                                    {u"store_id"_s, 2},
                                    {u"quantity"_s, 1},
                                    {u"price"_s, 5},
                                    {u"date"_s, u"2025-01-31-09-05"_s},
                                    {u"note"_s, QJsonValue()}});
        }
        QCoro::waitFor(f.cache.write(u"bulk_sales_records"_s, many));
        QCoro::waitFor(f.queue.loadQueue());
        QCOMPARE(f.queue.confirmNote(), u"\"Confirm\" sends the first 1,000 sales; the other 5 sales stay for the "
                                        u"next press."_s);
        f.server.script({bulkAnswer(QJsonArray{}), emptyDay()});
        QVERIFY(QCoro::waitFor(f.queue.sendQueue()));
        QCOMPARE(sentRecords(f.server.requests().constFirst()).size(), BulkSalesQueue::MaxPerSend);
        // The send takes from the front, ids 0 to 999, and the five left keep their order for the
        // next press.
        QCOMPARE(queuedIds(f.queue), (QList<qint64>{1000, 1001, 1002, 1003, 1004}));
        // What one press can send says nothing more.
        QCOMPARE(f.queue.confirmNote(), QString());
    }

    // Covers both sides of the limit of 1,000: up to it there is no note, and from 1,001 the note
    // counts the rest. One sale left takes the singular, and 3,500 leave 2,500, written with a
    // separator.
    void confirmNoteCountsWhatStays_data()
    {
        QTest::addColumn<int>("queued");
        QTest::addColumn<QString>("note");
        QTest::addRow("none") << 0 << QString();
        QTest::addRow("exactly one press") << 1000 << QString();
        QTest::addRow("one more") << 1001
                                  << u"\"Confirm\" sends the first 1,000 sales; the other 1 sale stays for the next "
                                     u"press."_s;
        QTest::addRow("thousands more") << 3500
                                        << u"\"Confirm\" sends the first 1,000 sales; the other 2,500 sales stay for "
                                           u"the next press."_s;
    }

    void confirmNoteCountsWhatStays()
    {
        QFETCH(int, queued);
        QFETCH(QString, note);
        QCOMPARE(BulkSalesQueue::confirmNoteFor(queued), note);
    }

    void deleteAndClear()
    {
        Fixture f;
        QVERIFY(f.ready());
        for (const QString &name : {u"Rice 2kg"_s, u"Sugar 1kg"_s, u"Soap"_s})
            f.enqueue(name);
        QCOMPARE(f.queue.lossText(), u"3 unsent sales will be lost."_s);
        // Deletes by the record's id and not by its row: 22 is the second of the three.
        QCoro::waitFor(f.queue.deleteRecord(22));
        QCOMPARE(queuedIds(f.queue), (QList<qint64>{11, 33}));
        QCoro::waitFor(f.queue.clearQueue());
        QCOMPARE(f.queue.count(), 0);
        QVERIFY(QCoro::waitFor(f.cache.read(u"bulk_sales_records"_s)).toArray().isEmpty());
        // The list holds this one text only, so deleting the single record before gave no notice.
        QCOMPARE(f.noticeTexts(), QStringList{u"Bulk Sales Cleared!"_s});
    }

    void lossText_data()
    {
        QTest::addColumn<int>("unsent");
        QTest::addColumn<QString>("text");
        QTest::addRow("one") << 1 << u"1 unsent sale will be lost."_s;
        QTest::addRow("ten") << 10 << u"10 unsent sales will be lost."_s;
    }

    void lossText()
    {
        QFETCH(int, unsent);
        QFETCH(QString, text);
        QCOMPARE(BulkSalesQueue::lossText(unsent), text);
    }
};

/// Queues ten sales into the cache in `folder`, then dies without any clean-up.
static int queueTenAndDie(const QString &folder)
{
    AccessToken token;
    RecordingNoticeSink notices;
    ApiClient api(QUrl(u"http://127.0.0.1:9/api"_s), token, notices);
    CacheStore cache(folder);
    // Without an open cache there is nothing to test. The early return ends the child normally,
    // which the parent sees as a failure.
    if (!QCoro::waitFor(cache.open()))
        return 1;
    FixedClock clock;
    StoreController stores(api, cache);
    SalesService sales(api, cache, stores);
    BulkSalesQueue queue(api, cache, notices, sales, clock);
    for (int n = 0; n < 10; ++n) {
        // Each enqueue is awaited before the next, so the tenth has finished by the time of the
        // kill and no sale is still on its way to the file.
        QCoro::waitFor(queue.enqueueSale(stockRow(3, u"Sale %1"_s.arg(n)), riverside(), Number(1), Number(10),
                                         std::nullopt, QDate(2025, 1, 31)));
    }
    ::kill(::getpid(), SIGKILL);
    // Reached only if the signal could not be sent.
    return 2;
}

// Written out instead of using a `QTEST_MAIN` macro, because the child's option has to be handled
// before `QTest::qExec` reads the arguments, which does not know it.
int main(int argc, char *argv[])
{
    // Comes before both branches, since the child waits on coroutines as well and needs the
    // application object for its event loop.
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--queue-ten-and-die") == 0)
        return queueTenAndDie(QString::fromLocal8Bit(argv[2]));
    TestBulkSalesQueue test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_bulksalesqueue.moc"
