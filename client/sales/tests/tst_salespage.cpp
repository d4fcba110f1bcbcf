// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/kit/noticecenter.h"
#include "client/kit/numberfield.h"
#include "client/model/item.h"
#include "client/sales/daydashboardmodel.h"
#include "client/sales/saleformmodel.h"
#include "client/sales/salesservice.h"
#include "client/sales/scanburst.h"
#include "client/shop/inventoryservice.h"
#include "tests/support/pagedriver.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <QCoro/QCoroTask>

#include <cmath>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

/// The sales page against a real ovra-server with its demo organisation, signed in as the
/// employee of Riverside Shop: a sale recorded from the keyboard alone shows in the day's
/// count and in the stock. Pictures at 420 and 1100 pixels wide, light and dark, go to
/// $OVRA_TEST_ARTIFACTS (or the temporary folder) under sales/. Any QML warning fails.
class TestSalesPage : public QObject, public PageDriver
{
    Q_OBJECT

    /// Signed in, with the stock fetched; no probes run here, so the page is told it is online.
    std::unique_ptr<ClientApp> stockedClient(const QTemporaryDir &documents, const QString &email = {},
                                             const QString &password = {})
    {
        auto client = signedInClient(documents, email, password);
        if (!client || !QCoro::waitFor(client->inventory().fetchInventory(true)))
            return nullptr;
        client->settings().setOnline(true);
        return client;
    }

    /// The text input inside a form field.
    static QQuickItem *input(QQuickItem *field)
    {
        for (QQuickItem *child : field->childItems()) {
            if (child->inherits("QQuickTextField") && child->isVisible())
                return child;
        }
        return nullptr;
    }

    /// Opens the sales page and waits until today's dashboard has read its day from the server.
    static DayDashboardModel *openSales(ClientApp &client, QQuickWindow *window)
    {
        client.router().go(u"/sales"_s);
        if (!QTest::qWaitFor([&] { return item(window, u"dayDashboard"_s) != nullptr; }))
            return nullptr;
        auto *board = item(window, u"dayDashboard"_s)->findChild<DayDashboardModel *>();
        if (!board || !QTest::qWaitFor([board] { return board->hasSales() && !board->loading(); }, 20000))
            return nullptr;
        return board;
    }

    static std::optional<Inventory> stockOf(ClientApp &client, qint64 rowId)
    {
        const auto rows = QCoro::waitFor(client.inventory().cachedInventory(std::nullopt));
        for (const Inventory &row : rows.value_or(QList<Inventory>{})) {
            if (row.id == rowId)
                return row;
        }
        return std::nullopt;
    }

    /// The shown card of the dashboard's latest sales that stands for `saleId`.
    static QQuickItem *latestCard(QQuickWindow *window, qint64 saleId)
    {
        QQuickItem *list = item(window, u"latestSales"_s);
        return list ? cardIn(list, saleId) : nullptr;
    }

    static QQuickItem *cardIn(QQuickItem *parent, qint64 saleId)
    {
        for (QQuickItem *child : parent->childItems()) {
            auto *row =
                child->objectName().startsWith(u"saleCard-"_s) ? child->property("model").value<QObject *>() : nullptr;
            if (row && row->property("saleId").toLongLong() == saleId && child->isVisible())
                return child;
            if (QQuickItem *found = cardIn(child, saleId))
                return found;
        }
        return nullptr;
    }

    /// Sells one of Central Shop's stocked items as the signed-in member today; the sale's id.
    static std::optional<qint64> sellOne(ClientApp &client)
    {
        const QDate today = client.clock().now().date();
        const auto rows = QCoro::waitFor(client.inventory().cachedInventory(1)).value_or(QList<Inventory>{});
        for (const Inventory &row : rows) {
            if (!row.itemId || !row.quantity || row.quantity->toDouble() < 2)
                continue;
            if (!QCoro::waitFor(client.sales().recordSale(today, *row.itemId, std::nullopt, Number(99), Number(1), 1)))
                return std::nullopt;
            qint64 newest = -1;
            for (const Sale &sale : QCoro::waitFor(client.sales().cachedDaySalesAll(today)))
                newest = std::max(newest, sale.id.value_or(-1));
            return newest;
        }
        return std::nullopt;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startDemo(u"sales"_s)); }

    void init() { failOnQmlWarnings(); }

    // Name, Enter, quantity, Enter, price, Enter: the sale is recorded, the day counts it,
    // the stock drops and the Name field is ready for the next one.
    void saleFromTheKeyboardAlone()
    {
        QTemporaryDir documents;
        auto client =
            stockedClient(documents, u"employee@demo.example"_s, server().mailedPassword(u"employee@demo.example"_s));
        QVERIFY(client);
        QQuickWindow *window = client->window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QPointer<DayDashboardModel> board = openSales(*client, window);
        QVERIFY(board);
        QVERIFY(board->isToday());
        QVERIFY(!board->head());
        QVERIFY(!item(window, u"profitCard"_s)->isVisible());
        QVERIFY(!item(window, u"sellersStrip"_s)->isVisible());
        const int before = board->salesCount();

        auto *form = item(window, u"saleForm"_s)->findChild<SaleFormModel *>();
        QVERIFY(form);
        QQuickItem *name = input(item(window, u"saleName"_s));
        QQuickItem *quantity = input(item(window, u"saleQuantity"_s));
        QQuickItem *price = input(item(window, u"salePrice"_s));
        QTRY_VERIFY(name->hasActiveFocus());
        QTRY_VERIFY(!form->stockRows().isEmpty());

        // A row of the employee's shop with stock, sold by its whole name.
        std::optional<Inventory> row;
        for (const Inventory &candidate : form->stockRows()) {
            if (candidate.quantity && candidate.quantity->toDouble() >= 2 && candidate.item && candidate.item->name &&
                candidate.item->name->contains(u' ')) {
                row = candidate;
                break;
            }
        }
        QVERIFY(row);
        const double stockBefore = row->quantity->toDouble();
        const QString itemName = *row->item->name;

        typeKeys(window, itemName.toLower());
        QTRY_VERIFY(form->hasSelection());
        QCOMPARE(form->selected()->id, row->id);
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY(quantity->hasActiveFocus());
        typeKeys(window, u"1"_s);
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY(price->hasActiveFocus());
        const int unitPrice = int(std::ceil(row->price ? row->price->toDouble() * 1.2 : 50));
        typeKeys(window, QString::number(unitPrice));
        QTest::keyClick(window, Qt::Key_Return);

        QTRY_COMPARE_WITH_TIMEOUT(board->salesCount(), before + 1, 20000);
        QTRY_VERIFY(name->hasActiveFocus());
        QCOMPARE(form->name()->text(), QString());
        QTRY_COMPARE(stockOf(*client, *row->id)->quantity->toDouble(), stockBefore - 1);
        // The strip reads the stock after the sale.
        QTRY_COMPARE(form->selected()->quantity->toDouble(), stockBefore - 1);
    }

    static QString lastNotice(ClientApp &client)
    {
        NoticeCenter &notices = client.notices();
        return notices.count() == 0
                   ? QString()
                   : notices.data(notices.index(notices.count() - 1), NoticeCenter::TextRole).toString();
    }

    // A scanner types the code and Enter faster than any key is drawn: the item is selected
    // from the cached stock at once, with no proposals, the quantity 1 and the last price,
    // and Quantity has the focus, where the same code again adds one. An unknown code is
    // told and the field keeps it selected for the next scan. The sale then records.
    void aScannedCodeSellsItsItem()
    {
        QTemporaryDir documents;
        auto client =
            stockedClient(documents, u"employee@demo.example"_s, server().mailedPassword(u"employee@demo.example"_s));
        QVERIFY(client);
        QQuickWindow *window = client->window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QPointer<DayDashboardModel> board = openSales(*client, window);
        QVERIFY(board);
        const int before = board->salesCount();
        auto *form = item(window, u"saleForm"_s)->findChild<SaleFormModel *>();
        QVERIFY(form);
        QQuickItem *name = input(item(window, u"saleName"_s));
        QQuickItem *quantity = input(item(window, u"saleQuantity"_s));
        QTRY_VERIFY(name->hasActiveFocus());
        QTRY_VERIFY(!form->stockRows().isEmpty());
        // The keys below follow each other within microseconds, as a scanner's would; a test
        // machine under load may still stall one for longer than a scanner ever pauses.
        for (ScanBurst *burst : item(window, u"saleForm"_s)->findChildren<ScanBurst *>())
            burst->setProperty("gap", 2000);

        std::optional<Inventory> row;
        for (const Inventory &candidate : form->stockRows()) {
            if (candidate.quantity && candidate.quantity->toDouble() >= 2 && candidate.item &&
                candidate.item->barcodes && !candidate.item->barcodes->isEmpty() && candidate.item->sales &&
                !candidate.item->sales->isEmpty())
                row = candidate;
        }
        QVERIFY2(row, "the employee's shop stocks an item with a barcode that has been sold");
        const QString code = row->item->barcodes->constLast();
        const double stockBefore = row->quantity->toDouble();
        const QString lastPrice = NumberField::textOf(row->item->sales->constFirst().unitPrice);

        // Each check follows the Enter at once: nothing waits for a server or a timer.
        typeKeys(window, code);
        QTest::keyClick(window, Qt::Key_Return);
        QVERIFY(form->hasSelection());
        QCOMPARE(form->selected()->id, row->id);
        QCOMPARE(form->suggestions()->count(), 0);
        QCOMPARE(form->name()->text(), *row->item->name);
        QCOMPARE(form->quantity()->text(), u"1"_s);
        QCOMPARE(form->price()->text(), lastPrice);
        QVERIFY(quantity->hasActiveFocus());

        typeKeys(window, code);
        QTest::keyClick(window, Qt::Key_Return);
        QCOMPARE(form->quantity()->text(), u"2"_s);
        QCOMPARE(form->selected()->id, row->id);
        QVERIFY(quantity->hasActiveFocus());
        QCOMPARE(quantity->property("selectedText").toString(), u"2"_s);

        // Unknown, scanned where the focus is and typed into the Name field.
        const QString unknown = u"2000000000077"_s;
        typeKeys(window, unknown);
        QTest::keyClick(window, Qt::Key_Return);
        QCOMPARE(lastNotice(*client), u"No item has the barcode 2000000000077."_s);
        QCOMPARE(form->quantity()->text(), u"2"_s);
        QVERIFY(quantity->hasActiveFocus());
        name->forceActiveFocus();
        type(window, item(window, u"saleName"_s), unknown);
        QTest::keyClick(window, Qt::Key_Return);
        QCOMPARE(lastNotice(*client), u"No item has the barcode 2000000000077."_s);
        QVERIFY(name->hasActiveFocus());
        QCOMPARE(name->property("selectedText").toString(), unknown);

        // The next scan replaces the unknown code and raises the quantity of the same item.
        typeKeys(window, code);
        QTest::keyClick(window, Qt::Key_Return);
        QCOMPARE(form->quantity()->text(), u"3"_s);
        QVERIFY(quantity->hasActiveFocus());

        QTest::keyClick(window, Qt::Key_Return);
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(board->salesCount(), before + 1, 20000);
        QTRY_COMPARE(stockOf(*client, *row->id)->quantity->toDouble(), stockBefore - 3);
        QTRY_VERIFY(name->hasActiveFocus());
    }

    // A day's reload replaces every card of the latest sales, also the one whose sheet is
    // open: the sheet still deletes, closes and lets the dashboard read the day again, and a
    // details sheet left over a replaced card still closes with Escape.
    void dashboardSheetsOutliveTheirCards()
    {
        QTemporaryDir documents;
        auto client = stockedClient(documents);
        QVERIFY(client);
        QQuickWindow *window = client->window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        client->stores().chooseStore(1);
        const auto sold = sellOne(*client);
        QVERIFY(sold);
        QPointer<DayDashboardModel> board = openSales(*client, window);
        QVERIFY(board);
        QVERIFY(settle(window));

        QPointer<QQuickItem> card;
        QTRY_VERIFY((card = latestCard(window, *sold)) != nullptr);
        trigger(openActions(card, false, u"deleteSaleAction"_s));
        QPointer<QObject> sheet;
        QTRY_VERIFY((sheet = settledSheet(window, u"deleteSaleSheet"_s)) != nullptr);

        board->reload(true, true);
        QTRY_VERIFY_WITH_TIMEOUT(card.isNull(), 10000);
        QTRY_VERIFY(!board->loading());
        QVERIFY(sheet);
        click(window, item(window, u"confirmDeleteSale"_s));
        QTRY_VERIFY_WITH_TIMEOUT(sheet.isNull() || !sheet->property("visible").toBool(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(latestCard(window, *sold) == nullptr, 10000);
        bool deleted = false;
        for (const Sale &sale : QCoro::waitFor(client->sales().cachedDaySalesAll(client->clock().now().date())))
            deleted = deleted || (sale.id == sold && sale.isDeleted.value_or(false));
        QVERIFY(deleted);

        // The details of another sale, open while the day is read again, close with Escape.
        const auto second = sellOne(*client);
        QVERIFY(second);
        board->reload(true, true);
        QTRY_VERIFY_WITH_TIMEOUT((card = latestCard(window, *second)) != nullptr, 10000);
        QVERIFY(settle(window));
        click(window, card);
        QPointer<QObject> details;
        QTRY_VERIFY((details = settledSheet(window, u"saleDetailsSheet"_s)) != nullptr);
        board->reload(true, true);
        QTRY_VERIFY_WITH_TIMEOUT(card.isNull(), 10000);
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(details.isNull() || !details->property("visible").toBool());
    }

    // An open sheet or dialog has the keyboard, however it was opened: typed letters stay
    // out of the sale form behind it and Escape closes it; the item details have a close button.
    void keysStayWithTheOpenSheet()
    {
        QTemporaryDir documents;
        auto client = stockedClient(documents);
        QVERIFY(client);
        QQuickWindow *window = client->window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        client->stores().chooseStore(1);
        QVERIFY(openSales(*client, window));
        QVERIFY(settle(window));
        auto *form = item(window, u"saleForm"_s)->findChild<SaleFormModel *>();
        QVERIFY(form);
        QTRY_VERIFY(input(item(window, u"saleName"_s))->hasActiveFocus());

        click(window, item(window, u"bottom-Shops"_s));
        QObject *branches = window->findChild<QObject *>(u"branchesSheet"_s);
        QVERIFY(risen(window, branches));
        typeKeys(window, u"tea"_s);
        QCOMPARE(form->name()->text(), QString());
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!branches->property("visible").toBool());

        QObject *details = window->findChild<QObject *>(u"saleItemDetails"_s);
        QVERIFY(details);
        const qint64 itemId = *form->stockRows().constFirst().itemId;
        QMetaObject::invokeMethod(details, "openFor", Q_ARG(QVariant, itemId));
        QTRY_VERIFY(details->property("opened").toBool());
        typeKeys(window, u"tea"_s);
        QCOMPARE(form->name()->text(), QString());
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!details->property("visible").toBool());
        QMetaObject::invokeMethod(details, "openFor", Q_ARG(QVariant, itemId));
        QTRY_VERIFY(details->property("opened").toBool());
        click(window, item(window, u"closeItemDetails"_s));
        QTRY_VERIFY(!details->property("visible").toBool());
    }

    // The strip over a selected item opens the stock's sheets the shell lends the form, each
    // for that item; closing "Add stock" has the form read its stock again.
    void theStripOpensTheStockSheetsForTheSelectedItem()
    {
        QTemporaryDir documents;
        auto client = stockedClient(documents);
        QVERIFY(client);
        QQuickWindow *window = client->window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        client->stores().chooseStore(1);
        QVERIFY(openSales(*client, window));
        QVERIFY(settle(window));
        auto *form = item(window, u"saleForm"_s)->findChild<SaleFormModel *>();
        QVERIFY(form);
        QTRY_VERIFY(!form->stockRows().isEmpty());
        const Inventory row = form->stockRows().constFirst();
        QVERIFY(row.item && row.item->name);
        typeKeys(window, row.item->name->toLower());
        QTRY_VERIFY(form->hasSelection());

        QSignalSpy fetched(&client->inventory(), &InventoryService::inventoryFetched);
        click(window, item(window, u"stripAddStock"_s));
        QObject *addStock = window->findChild<QObject *>(u"saleAddStockSheet"_s);
        QVERIFY(risen(window, addStock));
        QCOMPARE(addStock->property("title").toString(), form->addStockTitle());
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!addStock->property("visible").toBool());
        QTRY_VERIFY(fetched.count() >= 1);

        click(window, item(window, u"stripEditItem"_s));
        QObject *editItem = window->findChild<QObject *>(u"saleEditItemSheet"_s);
        QVERIFY(risen(window, editItem));
        QCOMPARE(editItem->property("title").toString(), form->editItemTitle());
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!editItem->property("visible").toBool());

        click(window, item(window, u"stripItemDetails"_s));
        QObject *details = window->findChild<QObject *>(u"saleItemDetails"_s);
        QTRY_VERIFY(details->property("opened").toBool());
        click(window, item(window, u"closeItemDetails"_s));
        QTRY_VERIFY(!details->property("visible").toBool());
    }

    // The selected day ("Today" at first) is always in view in the day strip: at the start
    // and after every resize of the window.
    void theSelectedDayStaysInView()
    {
        QTemporaryDir documents;
        auto client = stockedClient(documents);
        QVERIFY(client);
        QQuickWindow *window = client->window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(openSales(*client, window));
        auto *strip = item(window, u"dayTabs"_s)->property("contentItem").value<QQuickItem *>();
        QVERIFY(strip);
        const auto inView = [strip] {
            auto *current = strip->property("currentItem").value<QQuickItem *>();
            if (!current)
                return false;
            const double x = current->x() - strip->property("contentX").toDouble();
            return x >= -0.5 && x + current->width() <= strip->width() + 0.5;
        };
        QTRY_VERIFY(inView());
        for (const int width : {1100, 420, 700, 320}) {
            window->resize(width, 860);
            QTRY_VERIFY2(inView(), qPrintable(QString::number(width)));
        }
    }

    // The records button counts the shown sales; the oldest tab brings in the 29 days before
    // it and keeps its day selected.
    void recordsCountAndOlderDays()
    {
        QTemporaryDir documents;
        auto client = stockedClient(documents);
        QVERIFY(client);
        QQuickWindow *window = client->window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        client->stores().chooseStore(1);
        QPointer<DayDashboardModel> board = openSales(*client, window);
        QVERIFY(board);
        QVERIFY(settle(window));
        QQuickItem *button = item(window, u"recordsButton"_s);
        QCOMPARE(button->property("text").toString(), u"Records  "_s + QString::number(board->salesCount()));

        QQuickItem *tabs = item(window, u"dayTabs"_s);
        QCOMPARE(tabs->property("count").toInt(), 30);
        QCOMPARE(tabs->property("currentIndex").toInt(), 29);
        tabs->setProperty("currentIndex", 0);
        QTRY_COMPARE(tabs->property("count").toInt(), 59);
        QTRY_COMPARE(tabs->property("currentIndex").toInt(), 29);
        const QDate oldest = client->clock().now().date().addDays(-29);
        QTRY_VERIFY([&] {
            QQuickItem *shown = item(window, u"dayDashboard"_s);
            auto *older = shown ? shown->findChild<DayDashboardModel *>() : nullptr;
            return older && older->day().date() == oldest && !older->isToday();
        }());
        QTRY_VERIFY(item(window, u"notToday"_s) && item(window, u"notToday"_s)->isVisible());
        QVERIFY(!item(window, u"greeting"_s)->isVisible());
    }

    void screensAtEachWidthAndTheme_data() { addScreenRows(); }

    void screensAtEachWidthAndTheme()
    {
        QFETCH(int, width);
        QFETCH(ThemeModes, mode);
        QTemporaryDir documents;
        auto client = stockedClient(documents);
        QVERIFY(client);
        QQuickWindow *window = client->window();
        QVERIFY(showAt(*client, width, mode));
        client->stores().chooseStore(1);
        QPointer<DayDashboardModel> board = openSales(*client, window);
        QVERIFY(board);
        QVERIFY(board->showSellers());
        auto *form = item(window, u"saleForm"_s)->findChild<SaleFormModel *>();
        QTRY_VERIFY(!form->stockRows().isEmpty());
        form->name()->setText(u"s"_s);
        QTRY_VERIFY(form->hasSelection());
        QVERIFY(settle(window));
        QVERIFY(save(window, u"sales-today-"_s + screenTag()));
    }
};

QTEST_MAIN(TestSalesPage)
#include "tst_salespage.moc"
