// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/kit/form.h"
#include "client/kit/formfield.h"
#include "client/stock/movementhistorymodel.h"
#include "client/stock/stockpagemodel.h"
#include "tests/support/pagedriver.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

/// The stock page and the movement history against a real ovra-server with its demo
/// organisation, signed in as the head: the page for every store and for one, the summary,
/// the shortage sheet, and an add, a change and a transfer each seen in the list and in the
/// history, and the page in Amharic switched while it is open. Pictures at 420 and 1100 pixels
/// wide, light and dark, go to $OVRA_TEST_ARTIFACTS (or the temporary folder) under stock/.
/// Any QML warning fails.
class TestStockPages : public QObject, public PageDriver
{
    Q_OBJECT

    /// The demo head signed in, with the catalogue and the stock fetched.
    std::unique_ptr<ClientApp> stockedClient(const QTemporaryDir &documents)
    {
        auto client = signedInClient(documents);
        // A fetch result that tests true counts as a failure here, and the stock is not asked for
        // once the items have failed. Callers get null for a failed sign-in and a failed fetch
        // alike, so each checks the client first.
        if (!client || !QCoro::waitFor(client->items().fetchItems(true)) ||
            !QCoro::waitFor(client->inventory().fetchInventory(true)))
            return nullptr;
        return client;
    }

    // Searches the window's whole object tree by objectName, because a sheet is reached as a plain
    // QObject and not through the item helpers. The result is null when nothing has that name.
    static QObject *sheet(QQuickWindow *window, const QString &name) { return window->findChild<QObject *>(name); }

    // Reads the field from the property of that name on the sheet's form. The result is null
    // without a form, or when the property holds no FormField, and callers use it at once, so the
    // name must match the property exactly.
    static FormField *field(QObject *sheet, const char *name)
    {
        auto *form = sheet->findChild<Form *>(u"form"_s);
        return form ? form->property(name).value<FormField *>() : nullptr;
    }

    /// The stock row of an item in a store as the server has it now.
    static std::optional<Inventory> stockOf(ClientApp &client, const QString &itemName, qint64 storeId)
    {
        const auto rows = QCoro::waitFor(client.inventory().cachedInventory(storeId));
        // A cache without a value is read as an empty list, so it ends in nullopt just as an item
        // without a row does.
        for (const Inventory &row : rows.value_or(QList<Inventory>{})) {
            if (row.item && row.item->name == itemName)
                return row;
        }
        return std::nullopt;
    }

    /// The figure text of an item's card in the stock list as shown.
    static QString figureOf(StockPageModel *page, const QString &itemName, const QString &storeName)
    {
        StockListModel *list = page->list();
        for (int i = 0; i < list->rowCount(); ++i) {
            const QModelIndex index = list->index(i);
            // Both names have to match, since with every store shown one item can have a row in
            // each of several stores.
            if (list->data(index, StockListModel::ItemNameRole).toString() == itemName &&
                list->data(index, StockListModel::StoreNameRole).toString() == storeName)
                return list->data(index, StockListModel::FigureTextRole).toString();
        }
        // An empty text for a row that is not there lets a QTRY_COMPARE on the figure keep polling
        // until the list has been refreshed.
        return {};
    }

    /// Whether the list shows rows and only rows of that store.
    static bool onlyStore(StockPageModel *page, const QString &storeName)
    {
        StockListModel *list = page->list();
        for (int i = 0; i < list->rowCount(); ++i) {
            if (list->data(list->index(i), StockListModel::StoreNameRole).toString() != storeName)
                return false;
        }
        // The loop passes on an empty list, so the row count is checked as well. Waiting for
        // settled() keeps a half-finished change of store from counting as done.
        return list->rowCount() > 0 && page->settled();
    }

    static StockPageModel *stockModel(QQuickWindow *window)
    {
        QQuickItem *page = item(window, u"stockPage"_s);
        return page ? page->findChild<StockPageModel *>() : nullptr;
    }

    // Returns only once the list has rows and no load is running, for up to 20 seconds, so the
    // tests can read counts and figures straight afterwards.
    bool openStock(ClientApp &client, QQuickWindow *window)
    {
        if (!openPage(client, u"/inventory"_s, u"stockPage"_s))
            return false;
        StockPageModel *page = stockModel(window);
        return page && QTest::qWaitFor([page] { return page->list()->count() > 0 && !page->loading(); }, 20000);
    }

private Q_SLOTS:
    // Qt Test calls this once before the first test, so the demo is started one time for the class
    // and not for each test or data row.
    void initTestCase() { QVERIFY(startDemo(u"stock"_s)); }

    // Qt Test calls this before each test function and again for each of its data rows, so the
    // rule on warnings is set anew every time.
    void init() { failOnQmlWarnings(); }

    void stockOfEveryStoreAndOfOne()
    {
        // Declared before the client so that it is destroyed after it: the folder is still there
        // while the client shuts down.
        QTemporaryDir documents;
        auto client = stockedClient(documents);
        QVERIFY(client);
        QQuickWindow *window = client->window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(openStock(*client, window));
        StockPageModel *page = stockModel(window);
        // The expected count comes from the cache, where nullopt asks for every store, so the test
        // holds no fixed number of demo rows.
        const int everyStore = QCoro::waitFor(client->inventory().cachedInventory(std::nullopt))->size();
        QCOMPARE(page->list()->count(), everyStore);
        // The demo leaves a few shop rows at or below their minimum.
        QVERIFY(page->shortageCount() > 0);
        QVERIFY(item(window, u"shortageBadge"_s)->isVisible());
        QVERIFY(item(window, u"stockSummary"_s)->isVisible());
        QVERIFY(item(window, u"transferButton"_s)->isVisible());
        QVERIFY(item(window, u"addButton"_s)->isVisible());

        // The summary shows its masks until a double tap.
        QQuickItem *quantity = item(window, u"summary-Quantity"_s);
        QVERIFY(quantity);
        QCOMPARE(page->quantityText(), u"#,###"_s);
        doubleClick(window, quantity);
        // The text changes some time after the double tap, so it is polled. The pattern below then
        // allows digits, commas and dots alone: "1,234.5" passes, while an empty text, a leftover
        // "#" or a minus sign fails.
        QTRY_VERIFY(page->quantityText() != u"#,###"_s);
        QVERIFY(page->quantityText().contains(QRegularExpression(u"^[0-9,.]+$"_s)));

        // One store: its rows only, from the cache.
        client->stores().chooseStore(1);
        QTRY_VERIFY(onlyStore(page, u"Central Shop"_s));
        // Strictly fewer rows than before shows that choosing the store really left some out.
        QVERIFY(page->list()->count() < everyStore);

        // The search keeps names that start with the text.
        page->list()->setSearch(u"SUG"_s);
        // The capitals also check that case is ignored, as the item is written "Sugar 1kg". One
        // row is expected because the list is still limited to Central Shop.
        QTRY_COMPARE(page->list()->count(), 1);

        // The shortage sheet lists the short rows of Central Shop, or says there are none.
        click(window, item(window, u"shortageButton"_s));
        QObject *shortage = sheet(window, u"shortageSheet"_s);
        QVERIFY(risen(window, shortage));
        // Either outcome is accepted, so the test does not depend on how short Central Shop is in
        // the demo. A count of 3, for example, must give the heading "3 Items".
        if (page->shortageCount() > 0)
            QCOMPARE(item(window, u"shortageHeading"_s)->property("text").toString(),
                     QString::number(page->shortageCount()) + u" Items"_s);
        else
            QCOMPARE(item(window, u"noShortage"_s)->property("text").toString(),
                     u"There is no shortage in Central Shop's inventory!"_s);
        // The sheet is known here only as a QObject, so it is closed by method name and its
        // visible property is polled until it has gone.
        QMetaObject::invokeMethod(shortage, "close");
        QTRY_VERIFY(!shortage->property("visible").toBool());
    }

    void addChangeAndTransferShowInTheListAndTheHistory()
    {
        QTemporaryDir documents;
        auto client = stockedClient(documents);
        QVERIFY(client);
        QQuickWindow *window = client->window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(openStock(*client, window));
        StockPageModel *page = stockModel(window);
        const QString sugar = u"Sugar 1kg"_s;
        const auto before = stockOf(*client, sugar, 1);
        // Every optional used below is checked here first. A failed QVERIFY leaves the test
        // function, so the dereferences after it are never reached with an empty value.
        QVERIFY(before && before->quantity && before->item && before->item->id);
        const qint64 sugarId = *before->item->id;

        // Add 7 through the "ADD" button: pick the item, choose Central Shop, type the figures.
        click(window, item(window, u"addButton"_s));
        QObject *add = sheet(window, u"addStockSheet"_s);
        QVERIFY(risen(window, add));
        QQuickItem *picker = item(window, u"addStockPicker"_s);
        type(window, picker, u"Sugar 1"_s);
        QTRY_VERIFY(picker->findChild<QQuickItem *>());
        // Raises the picker's signal directly instead of clicking a suggestion, so the step does
        // not depend on where the suggestions are drawn. The name passed has to be the item's full
        // name.
        QMetaObject::invokeMethod(picker, "picked", Q_ARG(QString, sugar));
        QTRY_COMPARE(item(window, u"addStockItem"_s)->property("text").toString(), sugar);
        // The store is set on the form field as the text of its id, "1" being Central Shop,
        // without going through the control on the screen.
        field(add, "store")->setText(u"1"_s);
        type(window, item(window, u"addStockQuantity"_s), u"7"_s);
        // Letters are dropped by the number field's rule.
        type(window, item(window, u"addStockPrice"_s), u"9x8.5"_s);
        QCOMPARE(field(add, "price")->text(), u"98.5"_s);
        click(window, item(window, u"submitAddStock"_s));
        // The sheet closing is the sign that the addition went through; the new figure is then
        // awaited separately, as the list may refresh later.
        QTRY_VERIFY_WITH_TIMEOUT(!add->property("visible").toBool(), 10000);
        // Worked out from the quantity at the start: 42 before would give 49, and the card must
        // read "Stock 49". QString::number writes a whole double without decimals.
        const double added = before->quantity->toDouble() + 7;
        QTRY_COMPARE(figureOf(page, sugar, u"Central Shop"_s), u"Stock "_s + QString::number(added));

        // Change it to 50 at 100 through the change sheet of its row.
        QObject *change = sheet(window, u"changeStockSheet"_s);
        // Each argument is wrapped in a QVariant, the type a QML function has for its untyped
        // parameters. They are the store id, the item id, both names, the quantity and the price;
        // the title checked below is made of the two names.
        QMetaObject::invokeMethod(change, "openFor", Q_ARG(QVariant, 1), Q_ARG(QVariant, sugarId),
                                  Q_ARG(QVariant, sugar), Q_ARG(QVariant, u"Central Shop"_s),
                                  Q_ARG(QVariant, QString::number(added)), Q_ARG(QVariant, u"98.5"_s));
        QVERIFY(risen(window, change));
        QCOMPARE(change->property("title").toString(), u"Sugar 1kg in Central Shop"_s);
        // Emptied first so that the typed 50 stands alone. With 49 still in the field, typing
        // after it would give 4950.
        field(change, "quantity")->setText(QString());
        type(window, item(window, u"changeQuantity"_s), u"50"_s);
        click(window, item(window, u"changeNoteButton"_s));
        // The note's field shows only after its button is clicked, so the test waits for it before
        // filling it in.
        QTRY_VERIFY(item(window, u"changeNote"_s)->isVisible());
        field(change, "note")->setText(u"Counted again"_s);
        click(window, item(window, u"submitChange"_s));
        QTRY_VERIFY_WITH_TIMEOUT(!change->property("visible").toBool(), 10000);
        // A change sets the quantity outright, so the result is 50 whatever the addition before it
        // gave.
        QTRY_COMPARE(figureOf(page, sugar, u"Central Shop"_s), u"Stock 50"_s);

        // Transfer 5 from Central Shop to Riverside Shop.
        const auto riverside = stockOf(*client, sugar, 2);
        // Riverside Shop's quantity is read before the transfer, as the check at the end needs the
        // old figure: 20 before must become "Stock 25".
        QVERIFY(riverside && riverside->quantity);
        click(window, item(window, u"transferButton"_s));
        QObject *transfer = sheet(window, u"transferSheet"_s);
        QVERIFY(risen(window, transfer));
        QMetaObject::invokeMethod(item(window, u"transferPicker"_s), "picked", Q_ARG(QString, sugar));
        QTRY_COMPARE(item(window, u"transferItem"_s)->property("text").toString(), sugar);
        field(transfer, "source")->setText(u"1"_s);
        field(transfer, "destination")->setText(u"2"_s);
        type(window, item(window, u"transferQuantity"_s), u"5"_s);
        click(window, item(window, u"submitTransfer"_s));
        QTRY_VERIFY_WITH_TIMEOUT(!transfer->property("visible").toBool(), 10000);
        // 50 less the 5 sent leaves 45. Only this figure is polled; Riverside Shop's is compared
        // at once, so both rows have to arrive in the same refresh.
        QTRY_COMPARE(figureOf(page, sugar, u"Central Shop"_s), u"Stock 45"_s);
        QCOMPARE(figureOf(page, sugar, u"Riverside Shop"_s),
                 u"Stock "_s + QString::number(riverside->quantity->toDouble() + 5));

        // The history ends with today's three movements, newest first within the day.
        click(window, item(window, u"historyButton"_s));
        QTRY_VERIFY(item(window, u"movementHistoryPage"_s));
        QVERIFY(settle(window));
        auto *history = item(window, u"movementHistoryPage"_s)->findChild<MovementHistoryModel *>();
        QVERIFY(history);
        // At least three rows are needed because the loop below starts at last - 2: with exactly
        // three, last is 2 and the loop covers 0 to 2.
        QTRY_VERIFY_WITH_TIMEOUT(!history->loading() && history->list()->count() >= 3, 20000);
        MovementListModel *list = history->list();
        const int last = list->count() - 1;
        QStringList types;
        for (int i = last - 2; i <= last; ++i) {
            QCOMPARE(list->data(list->index(i), MovementListModel::ItemNameRole).toString(), sugar);
            types.append(list->data(list->index(i), MovementListModel::TypeTextRole).toString());
        }
        QCOMPARE(types, (QStringList{u"TRANSFER"_s, u"CHANGE"_s, u"ADD"_s}));
        // With the three movements at the end in the order just checked, last - 1 is the change,
        // the one movement given a note above.
        QCOMPARE(list->data(list->index(last - 1), MovementListModel::NoteRole).toString(), u"Counted again"_s);
        QVERIFY(history->canLoadMore());
        // The list ends in "Load More", which reaches a week further back.
        QQuickItem *view = item(window, u"movementList"_s);
        QMetaObject::invokeMethod(view, "positionViewAtEnd");
        // The view has to be at rest before the click, or the button could move away from the
        // point that was worked out for it.
        QTRY_VERIFY(!view->property("moving").toBool());
        QQuickItem *loadMore = nullptr;
        // The assignment sits inside the macro so that the search is repeated on each try; the
        // button may not exist until the view has reached its end.
        QTRY_VERIFY((loadMore = visibleItem(window, u"loadMore"_s)));
        // The button's lower edge, in window coordinates, must be inside the window before it is
        // clicked. A button at 740 that is 48 high ends at 788 and fits a window of 800.
        QTRY_VERIFY(loadMore->mapToScene(QPointF(0, loadMore->height())).y() <= window->height());
        // The spy has to exist before the click to catch the signal. Waiting for loading() alone
        // could succeed before the new load has even begun.
        QSignalSpy reachedBack(history, &MovementHistoryModel::oldestChanged);
        click(window, loadMore);
        QTRY_VERIFY_WITH_TIMEOUT(!reachedBack.isEmpty() && !history->loading(), 20000);
    }

    // Qt Test pairs this with the test of the same name without _data, which runs once for each
    // row and fetches its width and mode.
    void screensAtEachWidthAndTheme_data() { addScreenRows(); }

    void screensAtEachWidthAndTheme()
    {
        QFETCH(int, width);
        QFETCH(ThemeModes, mode);
        const QString tag = screenTag();
        QTemporaryDir documents;
        auto client = stockedClient(documents);
        QVERIFY(client);
        QQuickWindow *window = client->window();
        QVERIFY(showAt(*client, width, mode));
        QVERIFY(openStock(*client, window));
        StockPageModel *page = stockModel(window);
        QVERIFY(save(window, u"stock-all-"_s + tag));

        client->stores().chooseStore(1);
        QTRY_VERIFY(onlyStore(page, u"Central Shop"_s));
        // The indexes are rows of the list as shown now, so the toggles come after the wait for
        // Central Shop's rows. Earlier they would have hit other cards.
        page->toggleFigureAt(0);
        page->toggleFigureAt(1);
        page->toggleFigureAt(2);
        QVERIFY(settle(window));
        QVERIFY(save(window, u"stock-one-revealed-"_s + tag));

        for (const QString &name : {u"shortageSheet"_s, u"addStockSheet"_s, u"transferSheet"_s}) {
            QObject *opened = sheet(window, name);
            // The sheets open with different methods and numbers of arguments, and these must
            // match the QML functions. The result of invokeMethod is not looked at, so a mismatch
            // shows only when the wait for the sheet to rise fails.
            if (name == u"shortageSheet")
                QMetaObject::invokeMethod(opened, "open");
            else if (name == u"addStockSheet")
                QMetaObject::invokeMethod(opened, "openFor", Q_ARG(QVariant, -1), Q_ARG(QVariant, -1));
            else
                QMetaObject::invokeMethod(opened, "openFor", Q_ARG(QVariant, -1));
            QVERIFY(risen(window, opened));
            QVERIFY(save(window, name + u"-"_s + tag));
            QMetaObject::invokeMethod(opened, "close");
            QTRY_VERIFY(!opened->property("visible").toBool());
            // A load still running would alter the page behind the next sheet's picture, so it is
            // waited for before going on.
            QTRY_VERIFY(!page->loading());
        }
        QObject *change = sheet(window, u"changeStockSheet"_s);
        // The names and figures are handed in only to fill the sheet for its picture. Nothing is
        // submitted, so the stock stays as it was.
        QMetaObject::invokeMethod(change, "openFor", Q_ARG(QVariant, 1), Q_ARG(QVariant, 1),
                                  Q_ARG(QVariant, u"Sugar 1kg"_s), Q_ARG(QVariant, u"Central Shop"_s),
                                  Q_ARG(QVariant, u"42"_s), Q_ARG(QVariant, u"96.5"_s));
        QVERIFY(risen(window, change));
        QVERIFY(save(window, u"changeStockSheet-"_s + tag));
        QMetaObject::invokeMethod(change, "close");
        QTRY_VERIFY(!change->property("visible").toBool());

        client->router().push(u"/inventory/movements"_s);
        QTRY_VERIFY(item(window, u"movementHistoryPage"_s));
        QVERIFY(settle(window));
        auto *history = item(window, u"movementHistoryPage"_s)->findChild<MovementHistoryModel *>();
        QTRY_VERIFY_WITH_TIMEOUT(!history->loading() && history->list()->count() > 0, 20000);
        QVERIFY(save(window, u"history-"_s + tag));
        QQuickItem *card = nullptr;
        QTRY_VERIFY((card = item(window, u"movementList"_s)->findChild<QQuickItem *>()) != nullptr);
        QObject *details = sheet(window, u"movementDetails"_s);
        QQuickItem *firstCard = nullptr;
        // The view's content item can hold other children beside the cards, so a card is known by
        // its "movement-" name. The first one found need not be the top row.
        for (QQuickItem *child :
             item(window, u"movementList"_s)->property("contentItem").value<QQuickItem *>()->childItems()) {
            if (child->objectName().startsWith(u"movement-"_s)) {
                firstCard = child;
                break;
            }
        }
        QVERIFY(firstCard);
        // The card itself is passed, as a QObject in a QVariant, so it must still exist when the
        // details are filled.
        QMetaObject::invokeMethod(details, "showFor", Q_ARG(QVariant, QVariant::fromValue<QObject *>(firstCard)));
        QVERIFY(risen(window, details));
        QVERIFY(save(window, u"movement-details-"_s + tag));
    }
    void amharicWhileOpen_data() { addScreenRows(); }

    // The language switched with the page open: the texts the view-models write (a card's
    // figure) change with those of the QML, and back. Pictures of the page, a sheet, an
    // item's movements and the history in Amharic.
    void amharicWhileOpen()
    {
        QFETCH(int, width);
        QFETCH(ThemeModes, mode);
        const QString tag = screenTag();
        QTemporaryDir documents;
        auto client = stockedClient(documents);
        QVERIFY(client);
        QQuickWindow *window = client->window();
        QVERIFY(showAt(*client, width, mode));
        QVERIFY(openStock(*client, window));
        StockPageModel *page = stockModel(window);
        // Looks the label up anew on each call, since cards can be replaced when the language or
        // the store changes. With no label visible the text is empty, so a polled check just tries
        // again.
        const auto figure = [window] {
            QQuickItem *shown = visibleItem(window, u"stockFigure"_s);
            return shown ? shown->property("text").toString() : QString();
        };
        QVERIFY(figure().startsWith(u"Stock "_s));
        client->language().choose(u"am"_s);
        // A failed check returns from the function at once, so the guard puts English back on
        // every way out. It is declared after the client and therefore runs while the client still
        // exists.
        const auto restore = qScopeGuard([&client] { client->language().choose(u"en"_s); });
        QTRY_VERIFY(figure().startsWith(u"ክምችት "_s));
        client->stores().chooseStore(1);
        QTRY_VERIFY(onlyStore(page, u"Central Shop"_s));
        page->toggleFigureAt(1);
        QVERIFY(settle(window));
        QVERIFY(save(window, u"am-stock-"_s + tag));

        QObject *transfer = sheet(window, u"transferSheet"_s);
        QMetaObject::invokeMethod(transfer, "openFor", Q_ARG(QVariant, -1));
        QVERIFY(risen(window, transfer));
        QVERIFY(save(window, u"am-transferSheet-"_s + tag));
        QMetaObject::invokeMethod(transfer, "close");
        QTRY_VERIFY(!transfer->property("visible").toBool());

        QObject *details = sheet(window, u"itemDetailsDialog"_s);
        QMetaObject::invokeMethod(details, "openFor", Q_ARG(QVariant, 1));
        QVERIFY(shown(details));
        QTRY_VERIFY(item(window, u"tab-Movements"_s));
        item(window, u"itemTabs"_s)->setProperty("currentIndex", 1);
        // Waits for the movements to show and for the stock tab to be gone, so the picture is not
        // taken halfway between the two.
        QTRY_VERIFY(visibleItem(window, u"movement-Sugar 1kg"_s) && !visibleItem(window, u"itemStockList"_s));
        QVERIFY(settle(window));
        QVERIFY(save(window, u"am-item-movements-"_s + tag));
        QMetaObject::invokeMethod(details, "close");
        QTRY_VERIFY(!details->property("visible").toBool());

        client->router().push(u"/inventory/movements"_s);
        QTRY_VERIFY(item(window, u"movementHistoryPage"_s));
        auto *history = item(window, u"movementHistoryPage"_s)->findChild<MovementHistoryModel *>();
        QTRY_VERIFY_WITH_TIMEOUT(!history->loading() && history->list()->count() > 0, 20000);
        QVERIFY(settle(window));
        QVERIFY(save(window, u"am-history-"_s + tag));

        client->router().pop();
        // Back on the stock page a card must be visible again before the language changes, as
        // figure() gives an empty text until then.
        QTRY_VERIFY(visibleItem(window, u"stockFigure"_s));
        client->language().choose(u"en"_s);
        // Either English beginning will do: the check is that the Amharic text has gone, not which
        // figure the card found happens to show.
        QTRY_VERIFY(figure().startsWith(u"Stock "_s) || figure().startsWith(u"Purchased "_s));
    }
};

// Supplies main() for the class. The .moc include below is needed because a Q_OBJECT class defined
// in a .cpp file has its generated code compiled in here.
QTEST_MAIN(TestStockPages)
#include "tst_stockpages.moc"
