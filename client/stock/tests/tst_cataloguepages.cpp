// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/pagedriver.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

/// The catalogue pages in the real client against a real ovra-server with its demo
/// organisation: the demo head opens "Items", searches, opens an item's details and goes
/// through its tabs, the graph included. Each screen is saved as a picture at 420 and 1100
/// pixels wide, light and dark, into $OVRA_TEST_ARTIFACTS (or the temporary folder) under
/// catalogue/. Any QML warning fails.
class TestCataloguePages : public QObject, public PageDriver
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(startDemo(u"catalogue"_s)); }

    void init() { failOnQmlWarnings(); }

    void headSearchesAndOpensAnItemsDetails_data() { addScreenRows(); }

    void headSearchesAndOpensAnItemsDetails()
    {
        QFETCH(int, width);
        QFETCH(ThemeModes, mode);
        const QString tag = screenTag();
        QTemporaryDir documents;
        auto client = signedInClient(documents);
        QVERIFY(client);
        QQuickWindow *window = client->window();
        QVERIFY(showAt(*client, width, mode));
        client->router().go(u"/items"_s);
        QTRY_VERIFY(visibleItem(window, u"itemsPage"_s));
        QVERIFY(settle(window));
        QQuickItem *list = visibleItem(window, u"itemList"_s);
        QVERIFY(list);
        QTRY_COMPARE(list->property("count").toInt(), 40);
        QTRY_VERIFY(!visibleItem(window, u"itemsLoading"_s));
        QVERIFY(visibleItem(window, u"addItem"_s)->isVisible());
        QVERIFY(save(window, u"items-"_s + tag));

        // "su" in capitals: the one item that starts with it.
        QQuickItem *search = visibleItem(window, u"itemSearch"_s);
        click(window, search);
        QTRY_VERIFY(search->hasActiveFocus());
        QTest::keyClick(window, 'S');
        QTest::keyClick(window, 'U');
        QCOMPARE(search->property("text").toString(), u"SU"_s);
        QTRY_COMPARE(list->property("count").toInt(), 1);
        QTRY_VERIFY(visibleItem(window, u"item-Sugar 1kg"_s));
        QVERIFY(save(window, u"items-search-"_s + tag));

        // One letter more matches nothing: the list says so with the text as typed.
        QTest::keyClick(window, 'X');
        QTRY_COMPARE(list->property("count").toInt(), 0);
        QTRY_VERIFY(visibleItem(window, u"listStatusText"_s));
        QCOMPARE(visibleItem(window, u"listStatusText"_s)->property("text").toString(), u"No item matches 'SUX'"_s);
        QVERIFY(save(window, u"items-no-match-"_s + tag));
        QTest::keyClick(window, Qt::Key_Backspace);
        QTRY_COMPARE(list->property("count").toInt(), 1);

        // A tap opens the details in a dialog 90 % of the window high.
        click(window, visibleItem(window, u"item-Sugar 1kg"_s));
        QObject *dialog = window->findChild<QObject *>(u"itemDetailsDialog"_s);
        QVERIFY(dialog);
        QVERIFY(shown(dialog));
        QCOMPARE(dialog->property("height").toDouble(), window->height() * 0.9);
        QTRY_VERIFY(visibleItem(window, u"itemDetailsName"_s));
        QTRY_COMPARE(visibleItem(window, u"itemDetailsName"_s)->property("text").toString(), u"Sugar 1kg"_s);
        QTRY_VERIFY(!visibleItem(window, u"itemDetailsLoading"_s));
        QVERIFY(visibleItem(window, u"transferButton"_s));
        QVERIFY(visibleItem(window, u"addStockButton"_s));
        QTRY_VERIFY(visibleItem(window, u"itemStockList"_s)->property("count").toInt() > 0);
        QVERIFY(save(window, u"details-inventory-"_s + tag));
        // "ADD" opens the stock purchase for this item.
        click(window, visibleItem(window, u"addStockButton"_s));
        QObject *addStock = settledSheet(window, u"addStockSheet"_s);
        QVERIFY(addStock);
        QVERIFY(save(window, u"details-add-stock-"_s + tag));
        QMetaObject::invokeMethod(addStock, "close");
        QTRY_VERIFY(!addStock->property("visible").toBool());

        for (const QString &tab : {u"Graph"_s, u"Sales"_s, u"Description"_s, u"Movements"_s}) {
            QQuickItem *button = visibleItem(window, u"tab-"_s + tab);
            QVERIFY2(button, qPrintable(tab));
            click(window, button);
            QTRY_VERIFY(button->property("checked").toBool());
            if (tab == u"Graph"_s) {
                QTRY_VERIFY(visibleItem(window, u"itemGraph"_s));
                QVERIFY(!visibleItem(window, u"graphSum"_s)->property("text").toString().isEmpty());
                // Pressing a month with sales shows its figures until released; first let the tab
                // finish coming in, so the bars stand where they will be pressed, and the item's
                // sales arrive: new sales build the bars afresh, and a bar pressed before that is
                // gone with its press.
                QVERIFY(quiet(*client));
                QVERIFY(still(window));
                QQuickItem *tallest = nullptr;
                for (int month = 0; month < 12; ++month) {
                    QQuickItem *bar = visibleItem(window, u"bar-%1"_s.arg(month));
                    QVERIFY(bar);
                    if (!tallest || bar->height() > tallest->height())
                        tallest = bar;
                }
                QVERIFY(tallest->height() > 0);
                const QPoint centre =
                    tallest->mapToScene(QPointF(tallest->width() / 2, tallest->height() / 2)).toPoint();
                QTest::mousePress(window, Qt::LeftButton, {}, centre);
                QTRY_VERIFY(visibleItem(window, u"graphTooltip"_s));
                QVERIFY(save(window, u"details-graph-touched-"_s + tag));
                QTest::mouseRelease(window, Qt::LeftButton, {}, centre);
                QTRY_VERIFY(!visibleItem(window, u"graphTooltip"_s));
            }
            if (tab == u"Sales"_s) {
                // The records' sale cards; the head taps one for the sale in full.
                QTRY_VERIFY(visibleItem(window, u"itemSalesList"_s)->property("count").toInt() > 0);
                QQuickItem *card = nullptr;
                QTRY_VERIFY((card = visibleItem(window, u"saleCard-Sugar 1kg"_s)));
                click(window, card);
                // The sheet hangs off the list inside the dialog, out of the window's own children.
                QQuickItem *itemName = nullptr;
                QTRY_VERIFY((itemName = visibleItem(window, u"detailsItemName"_s)));
                QCOMPARE(itemName->property("text").toString(), u"Sugar 1kg"_s);
                QVERIFY(still(window)); // the sheet slides in
                QVERIFY(save(window, u"details-sale-"_s + tag));
                // The sheet's own close button: the nearest one above the sale's name.
                QQuickItem *closeButton = nullptr;
                for (QQuickItem *up = itemName; up && !closeButton; up = up->parentItem())
                    closeButton = visualChild(up, u"closeSheet"_s, true);
                QVERIFY(closeButton);
                click(window, closeButton);
                QTRY_VERIFY(!visibleItem(window, u"detailsItemName"_s));
                QVERIFY(dialog->property("visible").toBool());
            }
            if (tab == u"Movements"_s) {
                // The history's cards; a tap shows the movement in full.
                QTRY_VERIFY(visibleItem(window, u"itemMovementList"_s)->property("count").toInt() > 0);
                QQuickItem *card = nullptr;
                QTRY_VERIFY((card = visibleItem(window, u"movement-Sugar 1kg"_s)));
                click(window, card);
                QObject *details = settledSheet(window, u"movementDetails"_s);
                QVERIFY(details);
                QCOMPARE(details->property("itemName").toString(), u"Sugar 1kg"_s);
                QVERIFY(save(window, u"details-movement-"_s + tag));
                QMetaObject::invokeMethod(details, "close");
                QVERIFY(closed(details));
            }
            QVERIFY(still(window)); // the tab bar's highlight slides over
            QVERIFY(save(window, u"details-"_s + tab.toLower() + u"-"_s + tag));
        }
        QMetaObject::invokeMethod(dialog, "close");
        QTRY_VERIFY(!dialog->property("visible").toBool());

        QObject *addSheet = window->findChild<QObject *>(u"addItemSheet"_s);
        QVERIFY(addSheet);
        click(window, visibleItem(window, u"addItem"_s));
        QTRY_VERIFY(addSheet->property("settled").toBool());
        QVERIFY(save(window, u"add-item-"_s + tag));
        QMetaObject::invokeMethod(addSheet, "close");
        QTRY_VERIFY(!addSheet->property("visible").toBool());
    }
};

QTEST_MAIN(TestCataloguePages)
#include "tst_cataloguepages.moc"
