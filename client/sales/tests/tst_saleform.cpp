// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/kit/noticecenter.h"
#include "client/kit/numberfield.h"
#include "client/sales/bulksalesqueue.h"
#include "client/sales/customerpickermodel.h"
#include "client/sales/saleformmodel.h"
#include "client/sales/salesservice.h"
#include "client/sales/salestripchips.h"
#include "client/sales/salesuggestions.h"
#include "client/session/appclock.h"
#include "client/session/sessioncontroller.h"
#include "client/shop/inventoryservice.h"
#include "client/shop/storecontroller.h"
#include "client/storage/settingscontroller.h"
#include "tests/support/clientharness.h"
#include "tests/support/manualscheduler.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include <QCoro/QCoroTask>

#include <csignal>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

/// A stock row of store `storeId`; `lastSale` is the date of the item's last sale, if any.
QJsonObject stockJson(qint64 id, qint64 storeId, const QString &name, const QString &lastSale = {},
                      double quantity = 12, double minRestock = 0)
{
    // An item never sold has an empty list here, which is how the client tells it from a sold one.
    // The ids are kept apart on purpose: row 1 has item 101 and sale 10, so a row id sent in place
    // of an item id shows up in the checks.
    QJsonArray sales;
    if (!lastSale.isEmpty())
        sales.append(QJsonObject{{u"id"_s, id * 10}, {u"unit_price"_s, 110}, {u"date"_s, lastSale}});
    return QJsonObject{
        {u"id"_s, id},
        {u"quantity"_s, quantity},
        {u"price"_s, 95},
        {u"storeId"_s, storeId},
        {u"itemId"_s, id + 100},
        {u"store"_s, QJsonObject{{u"id"_s, storeId}, {u"name"_s, u"Shop "_s + QString::number(storeId)}}},
        {u"item"_s,
         QJsonObject{{u"id"_s, id + 100}, {u"name"_s, name}, {u"minRestock"_s, minRestock}, {u"sales"_s, sales}}},
    };
}

// The rows' names in their order, so a test can compare a whole proposal list at once.
QStringList names(const QList<Inventory> &rows)
{
    QStringList list;
    for (const Inventory &row : rows)
        list.append(SaleSuggestions::nameOf(row));
    return list;
}

// Parses the rows as the client does, for tests that need no cache or form.
QList<Inventory> rowsOf(const QJsonArray &array)
{
    QList<Inventory> rows;
    for (const QJsonValue &value : array)
        rows.append(Inventory::fromJson(value.toObject()));
    return rows;
}

// Five rows of store 2 and one, Soap, of store 3. Their order is not that of the last sales, so
// sorting shows. "Brown sugar" has the latest sale of store 2, so it would come first if a name
// were matched anywhere but at its start.
const QJsonArray shelf{
    stockJson(1, 2, u"Sugar 1kg"_s, u"2025-03-01T10:00:00.000"_s),
    stockJson(2, 2, u"sunflower oil"_s, u"2025-03-04T09:00:00.000"_s),
    stockJson(3, 2, u"Salt"_s),
    stockJson(4, 2, u"Brown sugar"_s, u"2025-03-04T12:00:00.000"_s),
    stockJson(5, 3, u"Soap"_s, u"2025-03-05T08:00:00.000"_s),
    stockJson(6, 2, u"Spaghetti"_s),
};

} // namespace

/// The sale form: which rows it proposes for a typed name and in which order, what the strip
/// says of the selected row, and what the cart does online, in bulk mode and when the
/// quantity or price is missing, against a scripted server.
class TestSaleForm : public QObject
{
    Q_OBJECT

    struct Fixture : ClientHarness
    {
        // The members take references to those above them, so the order matters: the scheduler
        // before the notice centre, the stores before the services, and the services and the clock
        // before the queue. The form is last and is destroyed first.
        ManualScheduler scheduler;
        NoticeCenter centre{scheduler};
        // Time stands still at 5 March 2025, 10:00, so "today" does not depend on the day the test
        // runs.
        AppClock clock{[] { return QDateTime(QDate(2025, 3, 5), QTime(10, 0)); }, [] { return qint64(0); }};
        StoreController stores{api, cache};
        SettingsController settings{cache};
        SessionController session{api, cache, token};
        InventoryService inventory{api, cache, stores};
        SalesService sales{api, cache, stores};
        BulkSalesQueue queue{api, cache, notices, sales, clock};
        SaleFormModel form;

        explicit Fixture(const QJsonArray &storeList = {QJsonObject{{u"id"_s, 2}, {u"name"_s, u"Shop 2"_s}}})
        {
            // Everything is put in the cache before the form exists to its users: the stores are
            // written and then loaded, and the shelf is there for open() to read. Each step is
            // waited for, since the next one relies on it.
            QCoro::waitFor(cache.write(u"stores"_s, storeList));
            QCoro::waitFor(stores.loadCached());
            QCoro::waitFor(cache.write(InventoryService::CacheKey, shelf));
            // setProperty() with a name the form does not declare would just add a dynamic
            // property and leave the form without its service, so these names must match the
            // declared ones.
            form.setProperty("sales", QVariant::fromValue(&sales));
            form.setProperty("queue", QVariant::fromValue(&queue));
            form.setProperty("inventory", QVariant::fromValue(&inventory));
            form.setStores(&stores);
            form.setProperty("settings", QVariant::fromValue(&settings));
            form.setProperty("session", QVariant::fromValue(&session));
            form.setProperty("clock", QVariant::fromValue(&clock));
            form.setProperty("notices", QVariant::fromValue(&centre));
            // The sale day starts as the clock's today. A test that sells for another day sets it
            // again.
            form.setSaleDay(clock.now());
        }

        bool open()
        {
            // The spy is made before open(), so a signal that comes at once is still caught.
            QSignalSpy loaded(&form, &SaleFormModel::rowsLoaded);
            form.open();
            return arrived(loaded);
        }

        /// Whether `spy` has its signal or gets it: a quick cache and decoder may bring the rows
        /// back before the wait starts.
        static bool arrived(QSignalSpy &spy) { return !spy.isEmpty() || spy.wait(); }

        // The notices now in the form's own centre, in row order. The queue is given the harness's
        // notices instead, so what it says there does not appear in this list.
        QStringList shown() const
        {
            QStringList texts;
            for (int row = 0; row < centre.rowCount(); ++row)
                texts.append(centre.index(row).data(NoticeCenter::TextRole).toString());
            return texts;
        }

        // Submits and waits until the form is idle. True means that the form has finished, not
        // that a sale was made: a refusal or an open question also ends idle, so callers check the
        // outcome themselves.
        bool submitted()
        {
            form.submit();
            return QTest::qWaitFor([this] { return !form.busy(); });
        }
    };

private Q_SLOTS:
    void proposals_data()
    {
        QTest::addColumn<QString>("typed");
        // The column holds a plain number, so -1 stands for no store chosen and is turned into an
        // empty optional in the test.
        QTest::addColumn<qint64>("chosenStore");
        QTest::addColumn<QStringList>("expected");
        // Newest last sale first; never sold last, in the order they came.
        QTest::addRow("lower case finds every letter case")
            << u"su"_s << qint64(-1) << QStringList{u"sunflower oil"_s, u"Sugar 1kg"_s};
        // "Brown sugar" contains the word but does not begin with it, so it must stay out.
        QTest::addRow("a prefix, not anywhere in the name") << u"sugar"_s << qint64(-1) << QStringList{u"Sugar 1kg"_s};
        // Soap was sold on 5 March, the oil on the 4th and Sugar on the 1st. Salt and Spaghetti
        // were never sold and keep the order of the shelf.
        QTest::addRow("sold ones first, unsold after")
            << u"s"_s << qint64(-1)
            << QStringList{u"Soap"_s, u"sunflower oil"_s, u"Sugar 1kg"_s, u"Salt"_s, u"Spaghetti"_s};
        // Soap would lead the list but belongs to store 3, so it drops out and the rest keep their
        // order.
        QTest::addRow("only the chosen store's rows")
            << u"s"_s << qint64(2) << QStringList{u"sunflower oil"_s, u"Sugar 1kg"_s, u"Salt"_s, u"Spaghetti"_s};
        QTest::addRow("nothing matches") << u"x"_s << qint64(-1) << QStringList{};
        // Every name begins with an empty text, so this case needs a rule of its own: nothing
        // typed proposes nothing.
        QTest::addRow("nothing typed") << QString() << qint64(-1) << QStringList{};
    }

    void proposals()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, chosenStore);
        QFETCH(QStringList, expected);
        const auto chosen = chosenStore < 0 ? std::nullopt : std::optional<qint64>(chosenStore);
        QCOMPARE(names(SaleSuggestions::match(rowsOf(shelf), chosen, typed)), expected);
    }

    void stripChips()
    {
        const QDateTime now(QDate(2025, 3, 5), QTime(12, 0));
        // Stock 4 with a minimum of 5, last sold at 09:00. Seen from noon that makes the item
        // short and the sale three hours old.
        const Inventory sold = Inventory::fromJson(stockJson(1, 2, u"Sugar 1kg"_s, u"2025-03-05T09:00:00.000"_s, 4, 5));
        // The second argument decides whether the purchase price is shown. With it, a sold item
        // has five chips in a fixed order: name, stock, purchase price, last price and last date.
        const QList<SaleStripChip> head = SaleStripChip::of(sold, true, now);
        QCOMPARE(head.size(), 5);
        QCOMPARE(head.at(0), (SaleStripChip{{}, u"Sugar 1kg"_s}));
        // Short: the minimum restock (5) is at least the stock (4).
        QCOMPARE(head.at(1), (SaleStripChip{u"Stock "_s, u"4"_s, true}));
        QCOMPARE(head.at(2), (SaleStripChip{u"Purchased "_s, u"95 BR"_s}));
        QCOMPARE(head.at(3), (SaleStripChip{u"Last Sale "_s, u"110 BR"_s}));
        QCOMPARE(head.at(4).label, u"Last Sale Date "_s);
        // The end of the text is checked and the date before it is left open, so its format can
        // change without breaking this test.
        QVERIFY2(head.at(4).value.endsWith(u" • 3 hours ago"_s), qPrintable(head.at(4).value));

        // An employee sees no purchase price; an item never sold says so.
        const Inventory unsold = Inventory::fromJson(stockJson(3, 2, u"Salt"_s, {}, 9, 2));
        // Stock 9 is above the minimum of 2, so the stock chip is not marked. One chip takes the
        // place of the last price and date.
        QCOMPARE(SaleStripChip::of(unsold, false, now),
                 (QList<SaleStripChip>{{{}, u"Salt"_s}, {u"Stock "_s, u"9"_s, false}, {{}, u"No Sale Recorded!"_s}}));
    }

    void relativeTime_data()
    {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("expected");
        QTest::addRow("just now") << qint64(10) << u"a moment ago"_s;
        // A time ten minutes ahead, as when two clocks disagree, reads like the present and not as
        // a negative age.
        QTest::addRow("in the future") << qint64(-600) << u"a moment ago"_s;
        QTest::addRow("a minute") << qint64(60) << u"a minute ago"_s;
        QTest::addRow("minutes") << qint64(20 * 60) << u"20 minutes ago"_s;
        QTest::addRow("about an hour") << qint64(60 * 60) << u"about an hour ago"_s;
        QTest::addRow("hours") << qint64(5 * 3600) << u"5 hours ago"_s;
        // Thirty hours is still one day, so the part of a day left over is not counted up to two.
        QTest::addRow("a day") << qint64(30 * 3600) << u"a day ago"_s;
        QTest::addRow("days") << qint64(6 * 86400) << u"6 days ago"_s;
        QTest::addRow("about a month") << qint64(40 * 86400) << u"about a month ago"_s;
        // A hundred days make three months, where 40 days are still "about a month".
        QTest::addRow("months") << qint64(100 * 86400) << u"3 months ago"_s;
        QTest::addRow("about a year") << qint64(400 * 86400) << u"about a year ago"_s;
        // 1100 days is just over three times 365, so this sits close to the step from two years to
        // three.
        QTest::addRow("years") << qint64(1100 * 86400) << u"3 years ago"_s;
    }

    void relativeTime()
    {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, expected);
        const QDateTime now(QDate(2025, 3, 5), QTime(12, 0));
        // The age is subtracted from a fixed moment, so a negative one gives a time after `now`.
        QCOMPARE(SaleStripChip::relativeTime(now.addSecs(-secondsAgo), now), expected);
    }

    // Typing selects the first proposal, Up and Down move through them, an amount hides them
    // and keeps the selection.
    void typingProposesAndSelects()
    {
        Fixture f;
        QVERIFY(f.ready());
        QVERIFY(f.open());
        QCOMPARE(f.form.stockRows().size(), 5); // the single store's rows
        // With one store there is no store to pick, so "all stores" keeps it as the sale store.
        QSignalSpy reloaded(&f.form, &SaleFormModel::rowsLoaded);
        // Choosing all stores makes the form load its rows again. The sale store is read after
        // that has happened, or the check could see the state from before.
        f.stores.chooseAll();
        QVERIFY(Fixture::arrived(reloaded));
        QCOMPARE(f.form.saleStore()->id, 2);
        QCOMPARE(f.form.storeLine(), SaleFormModel::StoreLine::None);
        f.form.name()->setText(u"s"_s);
        // Of the store's five rows "Brown sugar" does not begin with an s, which leaves four.
        QCOMPARE(f.form.suggestions()->count(), 4);
        QCOMPARE(f.form.suggestions()->selectedIndex(), 0);
        QCOMPARE(SaleSuggestions::nameOf(*f.form.selected()), u"sunflower oil"_s);
        // Two steps down from the oil pass Sugar and reach Salt; the step up below returns to
        // Sugar.
        f.form.moveSelection(1);
        f.form.moveSelection(1);
        QCOMPARE(SaleSuggestions::nameOf(*f.form.selected()), u"Salt"_s);
        f.form.moveSelection(-1);
        QCOMPARE(SaleSuggestions::nameOf(*f.form.selected()), u"Sugar 1kg"_s);
        QVERIFY(f.form.canAdd());

        // Typing an amount means the item has been decided, so the list closes while the selected
        // row and its chips stay.
        f.form.quantity()->setText(u"2"_s);
        QCOMPARE(f.form.suggestions()->count(), 0);
        QCOMPARE(SaleSuggestions::nameOf(*f.form.selected()), u"Sugar 1kg"_s);
        QCOMPARE(f.form.chips().first().toMap().value(u"value"_s).toString(), u"Sugar 1kg"_s);

        // A name that matches nothing drops the selection. Otherwise the cart would sell the item
        // chosen before under a name that says something else.
        f.form.name()->setText(u"zz"_s);
        QVERIFY(!f.form.hasSelection());
        QVERIFY(!f.form.canAdd());
    }

    // With every store chosen in an organisation of two shops and a storage, the cart waits
    // for "Select Store", which offers the shops alone.
    void everyStoreChosenWaitsForAStore()
    {
        // The storage stands between the shops on purpose. Index 1 is Shop 3 among the names
        // offered but Main Storage in the full list, so a mix-up of the two indexes would show.
        Fixture f(QJsonArray{QJsonObject{{u"id"_s, 2}, {u"name"_s, u"Shop 2"_s}, {u"type"_s, u"Shop"_s}},
                             QJsonObject{{u"id"_s, 4}, {u"name"_s, u"Main Storage"_s}, {u"type"_s, u"Storage"_s}},
                             QJsonObject{{u"id"_s, 3}, {u"name"_s, u"Shop 3"_s}, {u"type"_s, u"Shop"_s}}});
        QVERIFY(f.ready());
        QVERIFY(f.open());
        QCOMPARE(f.form.storeLine(), SaleFormModel::StoreLine::Pick);
        QCOMPARE(f.form.storeNames(), (QStringList{u"Shop 2"_s, u"Shop 3"_s}));
        // Soap begins with "so", yet nothing is selected, because there is no store to sell from
        // so far.
        f.form.name()->setText(u"so"_s);
        QVERIFY(!f.form.hasSelection());
        QVERIFY(!f.form.canAdd());

        QSignalSpy loaded(&f.form, &SaleFormModel::rowsLoaded);
        // The index counts in the offered names, so 1 picks Shop 3 and loads the rows of that
        // store.
        f.form.chooseSaleStore(1);
        QVERIFY(Fixture::arrived(loaded));
        QCOMPARE(f.form.pickedStoreIndex(), 1);
        f.form.name()->setText(u"s"_s);
        QCOMPARE(names(f.form.suggestions()->rows()), QStringList{u"Soap"_s});
        QVERIFY(f.form.canAdd());

        // A store chosen in the shared controller takes the place of the one picked in the form,
        // and the line changes from a choice to that store's name.
        f.stores.chooseStore(2);
        QCOMPARE(f.form.storeLine(), SaleFormModel::StoreLine::Chosen);
        QCOMPARE(f.form.chosenStoreName(), u"Shop 2"_s);
    }

    // Online: the sale goes out for the sale day, the fields clear, the selection stays and
    // the dashboard hears of it.
    void onlineSaleIsSentAndTheFormClears()
    {
        Fixture f;
        QVERIFY(f.ready());
        QVERIFY(f.open());
        // Two days before the clock's today, which is what makes notToday() true. The request
        // carries this date without its time.
        f.form.setSaleDay(QDateTime(QDate(2025, 3, 3), QTime(6, 0)));
        QVERIFY(f.form.notToday());
        // Replies in the order the client asks: the sale itself, the sales of its day, then the
        // stock.
        f.server.script({FakeHttpServer::envelope(201, u"Sale recorded"_s, QJsonObject{{u"id"_s, 9}}),
                         FakeHttpServer::envelope(200, QJsonValue(), QJsonArray{}),
                         FakeHttpServer::envelope(200, QJsonValue(), shelf)});
        // Matches "Sugar 1kg", which is row 1 of the shelf with item 101 in store 2.
        f.form.name()->setText(u"sug"_s);
        f.form.quantity()->setText(u"2"_s);
        f.form.price()->setText(u"120.5"_s);
        f.form.toggleNote();
        f.form.note()->setText(u"paid"_s);
        // Both spies are made before submitting. The first signal is the dashboard's cue, the
        // second tells that the fields were emptied.
        QSignalSpy recorded(&f.form, &SaleFormModel::recordedOnline);
        QSignalSpy cleared(&f.form, &SaleFormModel::cleared);
        QVERIFY(f.submitted());
        QCOMPARE(recorded.size(), 1);
        QCOMPARE(cleared.size(), 1);

        const auto &sent = f.server.requests().first();
        QCOMPARE(sent.method, "POST");
        QCOMPARE(sent.target, "/api/sales");
        const QJsonObject body = QJsonDocument::fromJson(sent.body).object();
        // The item's id, 101, is what goes out and not the stock row's id, 1. The amounts are sent
        // as numbers although they were typed as text.
        QCOMPARE(body.value(u"item_id"_s), QJsonValue(101));
        QCOMPARE(body.value(u"store_id"_s), QJsonValue(2));
        QCOMPARE(body.value(u"quantity"_s), QJsonValue(2));
        QCOMPARE(body.value(u"price"_s), QJsonValue(120.5));
        QCOMPARE(body.value(u"date"_s), QJsonValue(u"2025-03-03"_s));
        QCOMPARE(body.value(u"note"_s), QJsonValue(u"paid"_s));

        for (FormField *field : {f.form.name(), f.form.quantity(), f.form.price(), f.form.note()})
            QCOMPARE(field->text(), QString());
        QVERIFY(!f.form.noteOpen());
        // Emptying the name after a sale must not drop the selection the way an unmatched name
        // does, so the same item can be sold again at once.
        QCOMPARE(SaleSuggestions::nameOf(*f.form.selected()), u"Sugar 1kg"_s);
        // The stock is read again after the sale.
        QTRY_VERIFY(f.server.requests().size() >= 3);
        QCOMPARE(f.server.requests().last().target, "/api/inventory");
    }

    // A refused sale keeps everything typed.
    void refusedSaleKeepsTheForm()
    {
        Fixture f;
        QVERIFY(f.ready());
        QVERIFY(f.open());
        // The shelf has 12 of the item and 50 are asked for. The form sends the sale all the same,
        // and the refusal comes from the server.
        f.server.script({FakeHttpServer::envelope(400, u"Not enough stock"_s, QJsonValue(), u"error"_s)});
        f.form.name()->setText(u"salt"_s);
        f.form.quantity()->setText(u"50"_s);
        f.form.price()->setText(u"30"_s);
        QSignalSpy cleared(&f.form, &SaleFormModel::cleared);
        QVERIFY(f.submitted());
        QCOMPARE(cleared.size(), 0);
        QCOMPARE(f.form.name()->text(), u"salt"_s);
        QCOMPARE(f.form.quantity()->text(), u"50"_s);
        // A refused sale changes nothing, so neither the day's sales nor the stock is read again.
        QCOMPARE(f.server.requests().size(), 1);
    }

    // Online without a quantity or a price nothing is sent, and the user is told what is missing.
    void onlineSaleNeedsQuantityAndPrice_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        // Each amount is left out alone and then both together, because one and the same notice
        // answers all three cases.
        QTest::addRow("no quantity") << QString() << u"30"_s;
        QTest::addRow("no price") << u"2"_s << QString();
        QTest::addRow("neither") << QString() << QString();
    }

    void onlineSaleNeedsQuantityAndPrice()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        Fixture f;
        QVERIFY(f.ready());
        QVERIFY(f.open());
        f.form.name()->setText(u"salt"_s);
        f.form.quantity()->setText(quantity);
        f.form.price()->setText(price);
        QVERIFY(f.submitted());
        // submitted() is true here as well, since the form goes idle at once. The empty request
        // list is what shows that the sale was held back.
        QVERIFY(f.server.requests().isEmpty());
        // Exactly one notice, even when both amounts are missing.
        QCOMPARE(f.shown(), QStringList{SaleFormModel::missingAmountsText()});
        QCOMPARE(f.form.name()->text(), u"salt"_s);
        QCOMPARE(f.form.price()->text(), price);
    }

    // A price of 0 is asked about once before the sale goes to the server or the queue:
    // "Sell" records it without asking again, "Cancel" keeps the form as typed.
    void zeroPriceAsksOnce_data()
    {
        QTest::addColumn<bool>("bulk");
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("sell");
        QTest::addRow("online, sold") << false << u"0"_s << true;
        // "0.00" is a zero too: the price is judged by its value. After "Cancel" the field must
        // still read "0.00" and not a tidied "0".
        QTest::addRow("online, cancelled") << false << u"0.00"_s << false;
        QTest::addRow("bulk, sold") << true << u"0"_s << true;
        QTest::addRow("bulk, cancelled") << true << u"0"_s << false;
    }

    void zeroPriceAsksOnce()
    {
        QFETCH(bool, bulk);
        QFETCH(QString, price);
        QFETCH(bool, sell);
        Fixture f;
        QVERIFY(f.ready());
        // The selling mode is stored before the form is opened, so the whole run below is in that
        // mode.
        QCoro::waitFor(f.settings.setBulkSales(bulk));
        QVERIFY(f.open());
        f.server.script({FakeHttpServer::envelope(201, u"Sale recorded"_s, QJsonObject{{u"id"_s, 9}}),
                         FakeHttpServer::envelope(200, QJsonValue(), QJsonArray{}),
                         FakeHttpServer::envelope(200, QJsonValue(), shelf)});
        f.form.name()->setText(u"salt"_s);
        f.form.quantity()->setText(u"2"_s);
        f.form.price()->setText(price);
        QSignalSpy asked(&f.form, &SaleFormModel::zeroPriceAsked);
        QSignalSpy cleared(&f.form, &SaleFormModel::cleared);
        QVERIFY(f.submitted());
        // While the question is open the form is idle and the sale is held: nothing has been sent
        // and nothing queued.
        QCOMPARE(asked.size(), 1);
        QCOMPARE(SaleFormModel::zeroPriceQuestion(), u"Sell at 0 BR?"_s);
        QVERIFY(f.server.requests().isEmpty());
        QCOMPARE(f.queue.count(), 0);

        // The answer carries on with the held sale. The count of questions is still 1 afterwards,
        // so "Sell" does not lead to a second one.
        f.form.answerZeroPrice(sell);
        QVERIFY(QTest::qWaitFor([&] { return !f.form.busy(); }));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(cleared.size(), sell ? 1 : 0);
        QCOMPARE(f.form.price()->text(), sell ? QString() : price);
        if (!sell) {
            QVERIFY(f.server.requests().isEmpty());
            QCOMPARE(f.queue.count(), 0);
        } else if (bulk) {
            // The record holds the number 0. A sale queued with no price at all holds null
            // instead, and the two must not be confused.
            QCOMPARE(f.queue.records().value().first().value(u"price"_s), QJsonValue(0));
        } else {
            QTRY_VERIFY(!f.server.requests().isEmpty());
            const QJsonObject body = QJsonDocument::fromJson(f.server.requests().first().body).object();
            QCOMPARE(body.value(u"price"_s), QJsonValue(0));
        }

        // The agreement was for that sale: the next 0 is asked about again, any other price is not.
        f.form.name()->setText(u"salt"_s);
        // Filled in again for all four rows, since a sold form was emptied and a cancelled one
        // still holds the old amounts.
        f.form.quantity()->setText(u"1"_s);
        f.form.price()->setText(u"0"_s);
        QVERIFY(f.submitted());
        QCOMPARE(asked.size(), 2);
        // The second question has not been answered. A new price simply replaces it, and what
        // counts here is that no third question comes, not what becomes of the sale.
        f.form.price()->setText(u"15"_s);
        QVERIFY(f.submitted());
        QCOMPARE(asked.size(), 2);
    }

    // Bulk selling: the sale is queued as entered (even without a price), nothing goes out.
    void bulkSaleIsQueued()
    {
        Fixture f;
        QVERIFY(f.ready());
        // Bulk selling is off until someone turns it on, which is why the other tests sell online
        // without setting it.
        QCOMPARE(QCoro::waitFor(f.settings.readBulkSales()), false);
        QCoro::waitFor(f.settings.setBulkSales(true));
        QVERIFY(f.open());
        f.form.name()->setText(u"soap"_s); // another store's row: not proposed
        QVERIFY(!f.form.hasSelection());
        // Selects "Spaghetti", row 6 of the shelf, hence item 106 in the record. No price is
        // typed.
        f.form.name()->setText(u"spa"_s);
        f.form.quantity()->setText(u"3"_s);
        QSignalSpy cleared(&f.form, &SaleFormModel::cleared);
        QSignalSpy recorded(&f.form, &SaleFormModel::recordedOnline);
        QVERIFY(f.submitted());
        QCOMPARE(cleared.size(), 1);
        // The signal for online sales stays silent, because a queued sale has not reached the
        // server.
        QCOMPARE(recorded.size(), 0);
        QVERIFY(f.server.requests().isEmpty());
        QCOMPARE(f.shown(), QStringList{u"Saved To Records!"_s});
        QCOMPARE(f.queue.count(), 1);
        const QJsonObject record = f.queue.records().value().first();
        QCOMPARE(record.value(u"item_id"_s), QJsonValue(106));
        QCOMPARE(record.value(u"quantity"_s), QJsonValue(3));
        // The missing price is written as null. Reading an absent key would give undefined and
        // fail here, so the key has to be in the record.
        QCOMPARE(record.value(u"price"_s), QJsonValue(QJsonValue::Null));
        QCOMPARE(f.form.quantity()->text(), QString());
    }

    // A sale on credit names its customer and what is paid now, online and queued alike; the
    // switch is off again for the next buyer.
    void creditSaleCarriesItsCustomerAndWhatIsPaid_data()
    {
        QTest::addColumn<bool>("bulk");
        QTest::addRow("online") << false;
        QTest::addRow("queued offline") << true;
    }

    void creditSaleCarriesItsCustomerAndWhatIsPaid()
    {
        QFETCH(bool, bulk);
        Fixture f;
        QVERIFY(f.ready());
        if (bulk)
            QCoro::waitFor(f.settings.setBulkSales(true));
        QVERIFY(f.open());
        QSignalSpy asked(&f.form, &SaleFormModel::customerPickerAsked);
        f.form.toggleCredit();
        // Turning credit on asks for the customer at once, without waiting for the sale to be
        // submitted.
        QCOMPARE(asked.size(), 1);
        // Credit starts with nothing paid, so a buyer who pays nothing now needs no typing.
        QCOMPARE(f.form.paid()->text(), u"0"_s);
        QCOMPARE(f.form.creditLine(), u"Choose the customer"_s);
        f.form.chooseCustomer(4, u"Meron Girma"_s, u"0912345678"_s);
        QCOMPARE(f.form.creditLine(), u"Credit • Meron Girma"_s);
        f.form.name()->setText(u"sug"_s);
        f.form.quantity()->setText(u"2"_s);
        f.form.price()->setText(u"50"_s);
        f.form.paid()->setText(u"40"_s);
        // Two at 50 make 100, and 40 paid now leaves 60.
        QCOMPARE(f.form.creditOwedText(), u"Owes 60 BR of this sale"_s);
        f.server.script({FakeHttpServer::envelope(201, u"Sale recorded"_s, QJsonObject{{u"id"_s, 9}}),
                         FakeHttpServer::envelope(200, QJsonValue(), QJsonArray{}),
                         FakeHttpServer::envelope(200, QJsonValue(), shelf)});
        QVERIFY(f.submitted());

        QJsonObject sent;
        // Both ways end in the same checks. Online the body is taken from the request; a queued
        // record keeps the whole customer, with the name to show, and sentForm() turns it into
        // what the server would get.
        if (bulk) {
            QVERIFY(f.server.requests().isEmpty());
            const QJsonObject record = f.queue.records().value().first();
            QCOMPARE(record.value(u"customer"_s).toObject().value(u"name"_s), QJsonValue(u"Meron Girma"_s));
            sent = BulkSalesQueue::sentForm(record);
        } else {
            QCOMPARE(f.server.requests().first().target, "/api/sales"_ba);
            sent = QJsonDocument::fromJson(f.server.requests().first().body).object();
        }
        QCOMPARE(sent.value(u"item_id"_s), QJsonValue(101));
        QCOMPARE(sent.value(u"customer_id"_s), QJsonValue(4));
        QCOMPARE(sent.value(u"paid"_s), QJsonValue(40));
        // Left on, the switch or the customer would put the next buyer's sale on this one's
        // account.
        QVERIFY(!f.form.onCredit());
        QVERIFY(!f.form.hasCustomer());
    }

    void creditSaleRules_data()
    {
        QTest::addColumn<bool>("customer");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("problem");
        QTest::addRow("nothing paid") << true << u"0"_s << u"2"_s << QString();
        // The price is fixed at 50, so quantity 2 makes a total of 100. Paying exactly that is
        // allowed, and 100.0001 below is the smallest step over it that is tried.
        QTest::addRow("all paid") << true << u"100"_s << u"2"_s << QString();
        QTest::addRow("no customer") << false << u"0"_s << u"2"_s << u"Choose the customer who buys on credit"_s;
        // Empty is not taken as zero: the user has to say that nothing is paid.
        QTest::addRow("paid empty") << true << u""_s << u"2"_s << u"Enter what is paid now (0 when nothing)"_s;
        QTest::addRow("more than the total")
            << true << u"100.0001"_s << u"2"_s << u"Paid must not be more than the sale's total"_s;
        // Without a quantity there is no total to hold the 30 against, so the rule about paying
        // too much does not apply and the sale can be queued.
        QTest::addRow("queued without a quantity") << true << u"30"_s << u""_s << QString();
    }

    void creditSaleRules()
    {
        QFETCH(bool, customer);
        QFETCH(QString, paid);
        QFETCH(QString, quantity);
        QFETCH(QString, problem);
        // No problem comes back as an empty optional, which value_or() turns into the empty text
        // of the data rows.
        QCOMPARE(
            SaleFormModel::creditProblem(customer, paid, NumberField::parse(quantity), Number(50)).value_or(QString()),
            problem);
    }

    // The picker opens with the cached customers, without a connection, and searches them by
    // name or phone number.
    void customerPickerOpensFromTheCache()
    {
        Fixture f;
        QVERIFY(f.ready());
        const QJsonArray customers{
            QJsonObject{{u"id"_s, 4}, {u"name"_s, u"Meron Girma"_s}, {u"phonenumber"_s, u"0912345678"_s}},
            QJsonObject{{u"id"_s, 5}, {u"name"_s, u"Abebe"_s}, {u"phonenumber"_s, u"0987654321"_s}}};
        QVERIFY(QCoro::waitFor(f.cache.write(u"customers"_s, customers)));
        // The server closes the connection without an answer, so whatever the picker shows has to
        // come from the cache.
        f.server.script({FakeHttpServer::close()});
        CustomerController controller{f.api, f.cache};
        CustomerPickerModel picker;
        picker.setCustomers(&controller);
        picker.open();
        QTRY_COMPARE(picker.count(), 2);
        picker.setSearch(u"0987"_s);
        // The digits occur in Abebe's number and in no name, so this is a match by phone.
        QCOMPARE(picker.count(), 1);
        QSignalSpy picked(&picker, &CustomerPickerModel::picked);
        // The row counts in the filtered list. Row 0 is now Abebe with id 5, although Meron comes
        // first in the cache.
        QVERIFY(picker.pick(0));
        QCOMPARE(picked.first(), (QVariantList{5, u"Abebe"_s, u"0987654321"_s}));
        picker.setSearch(u"zz"_s);
        QCOMPARE(picker.emptyText(), u"No customer matches 'zz'"_s);
        // With an empty list there is no row 0, so pick() reports false.
        QVERIFY(!picker.pick(0));
        QVERIFY(f.quiet());
        picker.setSearch(QString());
        QCOMPARE(picker.count(), 2); // a failed fetch keeps the cached list
    }

    // A sale on credit without its customer goes nowhere and asks for one.
    void creditSaleWithoutACustomerAsksForOne()
    {
        Fixture f;
        QVERIFY(f.ready());
        QVERIFY(f.open());
        // Credit is switched on before the spy is made, so the one request for a customer counted
        // below comes from submitting.
        f.form.setOnCredit(true);
        f.form.name()->setText(u"sug"_s);
        f.form.quantity()->setText(u"1"_s);
        f.form.price()->setText(u"50"_s);
        QSignalSpy asked(&f.form, &SaleFormModel::customerPickerAsked);
        QVERIFY(f.submitted());
        QCOMPARE(asked.size(), 1);
        QVERIFY(f.quiet());
        // The check for a customer comes before anything is sent, and the quantity typed is still
        // there once one has been chosen.
        QVERIFY(f.server.requests().isEmpty());
        QCOMPARE(f.form.quantity()->text(), u"1"_s);
    }

    // A form opened on a cache that holds no stock list (trimmed, or older than the list)
    // asks the server for it, once, and proposes from what comes back.
    void aFormWithoutACachedStockListFetchesIt()
    {
        Fixture f;
        QVERIFY(f.ready());
        // The fixture has already written the shelf, so it is taken out again to leave a cache
        // with stores but no stock.
        QCoro::waitFor(f.cache.remove(InventoryService::CacheKey));
        f.server.script({FakeHttpServer::envelope(200, u"ok"_s, shelf)});
        f.form.open();
        QTRY_VERIFY(!f.form.stockRows().isEmpty());
        f.form.name()->setText(u"spa"_s);
        QTRY_VERIFY(f.form.hasSelection());
        // One request for the whole test: opening the form and then typing a name must share the
        // same fetch.
        QCOMPARE(f.server.requests().size(), 1);
        QCOMPARE(f.server.requests().first().target, "/api/inventory");
    }

    // A queue the disk refuses (a file that may not grow): the notice names the sale, nothing
    // is queued, and the form keeps what was typed for another try.
    void bulkSaleThatCannotBeSavedIsReported()
    {
        Fixture f;
        QVERIFY(f.ready());
        QCoro::waitFor(f.settings.setBulkSales(true));
        QVERIFY(f.open());
        f.form.name()->setText(u"spa"_s);
        QVERIFY(f.form.hasSelection());
        f.form.quantity()->setText(u"3"_s);
        f.form.price()->setText(u"40"_s);

        std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails with EFBIG instead
        rlimit usual{};
        // The usual limit is kept so that it can be put back. It applies to every file the process
        // writes, not just to the cache.
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &usual), 0);
        rlimit tight = usual;
        // The soft limit alone is lowered, to the size the cache file has now, so any write that
        // would make it longer fails. The hard limit is left as it is, which is what allows
        // raising the soft one again.
        tight.rlim_cur = rlim_t(QFileInfo(f.cache.filePath()).size());
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &tight), 0);
        // The result is kept and checked after the limit is restored. A failing check returns from
        // the function at once, and the tight limit would then stay for the rest of the run.
        const bool finished = f.submitted();
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &usual), 0);

        QVERIFY(finished);
        // A record that did not reach the disk must not be counted as queued either, or the sale
        // would seem saved until the next start.
        QCOMPARE(f.queue.count(), 0);
        QCOMPARE(f.shown(), QStringList{SaleFormModel::notQueuedText(u"Spaghetti"_s)});
        QCOMPARE(f.form.quantity()->text(), u"3"_s);
        QCOMPARE(f.form.price()->text(), u"40"_s);
        QVERIFY(f.form.hasSelection());
    }
};

// The form, the queue and the models are tested without a window, so a plain core application is
// enough and no display is needed.
QTEST_GUILESS_MAIN(TestSaleForm)
#include "tst_saleform.moc"
