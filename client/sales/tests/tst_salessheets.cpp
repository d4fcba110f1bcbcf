// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/sales/bulksalesqueue.h"
#include "client/sales/salelistmodel.h"
#include "client/sales/salesrecordssheet.h"
#include "client/sales/salesservice.h"
#include "tests/support/pagedriver.h"

#include <QDir>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

/// Hosts the records view in a sheet of 0.9 of the window, as the day dashboard does.
const QByteArray RecordsHost = R"(
import QtQuick
import Ovra.Kit
import Ovra.Sales

Item {
    id: host
    required property SalesRecordsSheet records
    signal reload()
    anchors.fill: parent
    TitledSheet {
        objectName: "recordsSheet"
        title: "Records"
        minHeightRatio: 0.9
        maxHeightRatio: 0.9
        SalesRecordsView {
            width: parent.width
            sheet: host.records
            onChanged: host.reload()
        }
    }
}
)";

/// Hosts the offline queue's bar at the bottom of the window, as the day dashboard does.
const QByteArray BarHost = R"(
import QtQuick
import Ovra.Sales

Item {
    id: host
    anchors.fill: parent
    BulkSalesBar {
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
)";

} // namespace

/// Reads the day again when the records view asks, as the dashboard's reload does, and
/// publishes it as the day list the tabs follow.
class DayReload : public QObject
{
    Q_OBJECT

public:
    // Holds the service by reference, so the service must outlive this object. The day is fixed
    // here, so a test that runs past midnight keeps reading the day it started with.
    DayReload(SalesService &sales, QDate day) : m_sales(sales), m_day(day) {}
    ObservableValue<QList<Sale>> dayList;
    int reloads = 0;
    int landed = 0; ///< reloads whose answer came back

public Q_SLOTS:
    // Runs as a slot because the QML host's reload() signal is connected to it by name. The
    // continuation writes to this object's members, so the object has to exist when the answer
    // arrives.
    void reload()
    {
        // Counted before the request goes out, so reloads minus landed is the number of requests
        // still under way.
        ++reloads;
        m_sales.fetchDaySales(m_day, true).then([this](const std::optional<QList<Sale>> &sales) {
            // Counted before the answer is examined, so a failed read lands too. Otherwise one
            // failure would leave landed behind reloads, and a wait for the two to match would
            // time out. A failed read leaves the previous day list in place.
            ++landed;
            if (sales)
                dayList.set(*sales);
        });
    }

private:
    SalesService &m_sales;
    QDate m_day;
};

/// The records view, the sale cards and their sheets, and the offline queue's bar and
/// sheet, against a real ovra-server with its demo organisation, signed in as the head;
/// and the logout that asks first while sales wait to be sent. Pictures at 420 and 1100
/// pixels wide, light and dark, go to $OVRA_TEST_ARTIFACTS (or the temporary folder)
/// under sales/. Any QML warning fails.
class TestSalesSheets : public QObject, public PageDriver
{
    Q_OBJECT

    /// Signed in as the demo head with the stock fetched, on a page that needs nothing of sales.
    std::unique_ptr<ClientApp> readyClient(const QTemporaryDir &documents) const
    {
        // The stock is fetched here because stockRows reads nothing but the cache later on. A
        // failed sign-in or a failed fetch gives nullptr, which the tests check before they touch
        // the client.
        auto client = signedInClient(documents);
        if (!client || !QCoro::waitFor(client->inventory().fetchInventory(true)))
            return nullptr;
        client->router().go(u"/calculator"_s);
        return client;
    }

    /// The card of a sale, by the prefix of its name and its id, among the shown cards.
    static QQuickItem *cardOf(QQuickItem *parent, const QString &prefix, qint64 saleId)
    {
        // Walks the visual tree depth first and returns the first match. A card with the right
        // prefix but another sale is still searched inside, and nullptr means no match yet, so
        // callers repeat the call until the view has made its cards.
        for (QQuickItem *child : parent->childItems()) {
            // QQuickItem::isVisible takes the parents into account, so a card inside a hidden tab
            // is passed over even if its own visible flag is set.
            if (child->objectName().startsWith(prefix) && child->isVisible()) {
                auto *row = child->property("model").value<QObject *>();
                if (row && row->property("saleId").toLongLong() == saleId)
                    return child;
            }
            if (QQuickItem *found = cardOf(child, prefix, saleId))
                return found;
        }
        return nullptr;
    }

    // A QPointer is taken because a popup may be destroyed while the wait runs. It then reads as
    // null and counts as shut. For the same reason a null popup passes at once, so callers make
    // sure beforehand that the popup was there.
    static bool shut(QPointer<QObject> popup)
    {
        return QTest::qWaitFor([&] { return !popup || !popup->property("visible").toBool(); });
    }

    // Several dialogs can share one object name, and findChild would return the first whether or
    // not it is showing. This goes through them and returns the one that is open, or nullptr while
    // none is.
    static QObject *openedDialog(QQuickWindow *window, const QString &name)
    {
        for (QObject *dialog : window->findChildren<QObject *>(name)) {
            if (dialog->property("opened").toBool())
                return dialog;
        }
        return nullptr;
    }

    // Searches the QObject tree rather than the visual one, so it also finds objects that are not
    // items. The result is nullptr if nothing has that name yet.
    static QObject *named(QObject *root, const QString &name) { return root->findChild<QObject *>(name); }

    /// Creates `qml` over the window's page with `properties`, as a child of its content.
    static QQuickItem *host(QQuickWindow *window, const QByteArray &qml, const QVariantMap &properties)
    {
        // The engine that made the window is used again, so the hosted QML shares its import paths
        // and registered types. A window not created by a QML engine has none, and the result is
        // nullptr.
        QQmlEngine *engine = qmlEngine(window);
        if (!engine)
            return nullptr;
        // Owned by the window, so the component stays alive as long as the item made from it may
        // need it.
        auto *component = new QQmlComponent(engine, window);
        // The URL serves as the base for relative names and as the file name in error messages. No
        // such file has to exist, since the source comes from the byte array.
        component->setData(qml, QUrl::fromLocalFile(QDir::temp().filePath(u"SalesSheetsHost.qml"_s)));
        // Creation is split in two because the hosts declare required properties and anchor to
        // their parent. The visual parent and the properties are set between beginCreate and
        // completeCreate, so both are in place when creation finishes.
        QObject *made = component->beginCreate(engine->rootContext());
        auto *hosted = qobject_cast<QQuickItem *>(made);
        // Reached when the QML does not compile or its root is not an Item. The component's errors
        // are printed, since the caller sees just a null pointer.
        if (!hosted) {
            qWarning() << component->errorString();
            return nullptr;
        }
        // Both parents are needed. The visual parent puts the item on screen and gives it input,
        // while the QObject parent lets findChild reach it from the window. The callers also hold
        // it in a unique_ptr declared after the client, so it goes first and removes itself from
        // its parent.
        hosted->setParentItem(window->contentItem());
        hosted->setParent(window->contentItem());
        component->setInitialProperties(made, properties);
        component->completeCreate();
        return hosted;
    }

    /// A day's records view on screen as the dashboard puts it: the day list read from the
    /// server, the records sheet opened on it, and the view's reload reading the day again.
    struct DayRecords
    {
        DayRecords(ClientApp &client, QQuickWindow *window, QDate day)
            : reload(client.sales(), day), records(client.sales(), memberId(client), true)
        {
            reload.dayList.set(QCoro::waitFor(client.sales().fetchDaySales(day, true)).value_or(QList<Sale>{}));
            QCoro::waitFor(records.open(day, reload.dayList));
            hosted.reset(host(window, RecordsHost, {{u"records"_s, QVariant::fromValue(&records)}}));
            if (hosted)
                QObject::connect(hosted.get(), SIGNAL(reload()), &reload, SLOT(reload()));
        }

        DayReload reload;
        SalesRecordsSheet records;
        // Declared last so that it is destroyed first. Its QML holds pointers to the records sheet
        // above and sends signals to the reload object, so both must still be there when it goes.
        std::unique_ptr<QQuickItem> hosted;
    };

    // Gives nullopt both when nobody is signed in and when the signed-in record has no id.
    static std::optional<qint64> memberId(ClientApp &client)
    {
        const auto &record = client.session().session().value();
        return record ? record->admin.id : std::nullopt;
    }

    // A sale without an id becomes -1 rather than being dropped, so the result has one entry per
    // sale, in the same order.
    static QList<qint64> idsOf(const QList<Sale> &sales)
    {
        QList<qint64> ids;
        for (const Sale &sale : sales)
            ids.append(sale.id.value_or(-1));
        return ids;
    }

    // Reads the ids through the model's role, as a view would, so it checks what the tab lists at
    // this moment, with any search applied.
    static bool lists(SaleListModel *model, qint64 saleId)
    {
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->data(model->index(row), SaleListModel::SaleIdRole).toLongLong() == saleId)
                return true;
        }
        return false;
    }

    /// The stock rows of a store that hold more than `atLeast`, with their items.
    static QList<Inventory> stockRows(ClientApp &client, qint64 storeId, double atLeast)
    {
        // Reads the cached stock without asking the server, so readyClient's fetch must have
        // succeeded. No cached stock gives an empty list.
        QList<Inventory> rows;
        for (const Inventory &row :
             QCoro::waitFor(client.inventory().cachedInventory(storeId)).value_or(QList<Inventory>{})) {
            // Rows lacking an item, an item id or a quantity are dropped so that callers can
            // dereference these three. The limit is strict: with atLeast at 5, a row holding 5 is
            // left out and one holding 6 is kept.
            if (row.item && row.itemId && row.quantity && row.quantity->toDouble() > atLeast)
                rows.append(row);
        }
        return rows;
    }

    /// Records a sale of Central Shop as the signed-in head; its id.
    static std::optional<qint64> sellAsHead(ClientApp &client, QDate day, const QString &note)
    {
        const QList<Inventory> rows = stockRows(client, 1, 5);
        if (rows.isEmpty())
            return std::nullopt;
        // recordSale does not hand back the new id, so it is found by comparison. The ids already
        // on the server are noted first, otherwise one of the day's earlier sales could be taken
        // for the new one.
        const QList<qint64> before =
            idsOf(QCoro::waitFor(client.sales().fetchDaySales(day, true)).value_or(QList<Sale>{}));
        if (!QCoro::waitFor(client.sales().recordSale(day, *rows.first().itemId, note, Number(120), Number(2), 1)))
            return std::nullopt;
        // Reads the cache without a new fetch, so this relies on recordSale having stored the sale
        // by the time it finishes. The first id that was not there before is the new sale.
        for (qint64 id : idsOf(QCoro::waitFor(client.sales().cachedDaySalesAll(day)))) {
            if (!before.contains(id))
                return id;
        }
        return std::nullopt;
    }

    /// Queues two sales the stock covers and one far beyond it, at Central Shop.
    static bool queueThree(ClientApp &client, QDate day)
    {
        // Three different rows are needed, each holding more than 5, so the quantities 1 and 2
        // queued below are covered by the stock.
        const QList<Inventory> rows = stockRows(client, 1, 5);
        const auto store = client.stores().storeById(1);
        if (rows.size() < 3 || !store)
            return false;
        BulkSalesQueue &queue = client.bulkSales();
        QCoro::waitFor(queue.enqueueSale(rows.at(0), *store, Number(1), Number(150), std::nullopt, day));
        QCoro::waitFor(queue.enqueueSale(rows.at(1), *store, Number(2), Number(90), u"Paid cash"_s, day));
        // Asks for a million more than the row holds: with 10 in stock, 1000010. The queue takes
        // it without complaint, which leaves the refusal to the server when the queue is sent.
        QCoro::waitFor(queue.enqueueSale(rows.at(2), *store, Number(rows.at(2).quantity->toDouble() + 1000000),
                                         Number(80), std::nullopt, day));
        // Counts the whole queue, so the result is true only if the queue was empty beforehand and
        // took the three sales.
        return queue.count() == 3;
    }

private Q_SLOTS:
    // Runs once before the tests, so the tests share one server and its data. A sale recorded by
    // one test is there for the next, which is why the checks go by sale id.
    void initTestCase() { QVERIFY(startDemo(u"sales"_s)); }

    // Runs before each test and each data row, so a QML warning in one of them fails that one.
    void init() { failOnQmlWarnings(); }

    void deleteWithAReasonThenRestore()
    {
        // Declared before the client so that it is destroyed after it, and the folder is still
        // there while the client shuts down.
        QTemporaryDir documents;
        auto client = readyClient(documents);
        QVERIFY(client);
        QQuickWindow *window = client->window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QDate day = QDate::currentDate();
        // Sold before the records view is built, so the view's first reading of the day already
        // includes it.
        const auto saleId = sellAsHead(*client, day, u"Paid cash"_s);
        QVERIFY(saleId);

        DayRecords shown(*client, window, day);
        QVERIFY(shown.hosted);
        DayReload &day_ = shown.reload;
        SalesRecordsSheet &records = shown.records;
        QObject *recordsSheet = named(shown.hosted.get(), u"recordsSheet"_s);
        // The sheet's type is defined in QML, so its open and close are called by name through the
        // meta-object.
        QMetaObject::invokeMethod(recordsSheet, "open");
        QVERIFY(risen(window, recordsSheet));
        QVERIFY(lists(records.records(), *saleId));
        // The number comes from the model because the demo data has sales of its own. The plural
        // wording holds only if the day has another live sale beside the new one, since a single
        // one reads "1 sale".
        QCOMPARE(item(window, u"tabHeader"_s)->property("text").toString(),
                 u"Sales Record • %1 sales"_s.arg(records.records()->count()));

        // The head opens the details of a sale by tapping it.
        QQuickItem *card = nullptr;
        // The assignment sits inside the macro so that the search is repeated until the view has
        // created the card.
        QTRY_VERIFY((card = cardOf(window->contentItem(), u"saleCard-"_s, *saleId)) != nullptr);
        QVERIFY(visualChild(card, u"ownStripe"_s)->isVisible());
        click(window, card);
        QObject *details = named(window, u"saleDetailsSheet"_s);
        QVERIFY(risen(window, details));
        QMetaObject::invokeMethod(details, "close");
        // Waits until the details are gone, as an open sheet would lie over the card that is slid
        // open next.
        QVERIFY(shut(details));

        // Sliding the head's own sale open offers "Delete", which asks for the reason.
        trigger(openActions(card, false, u"deleteSaleAction"_s));
        QObject *deleteSheet = nullptr;
        QTRY_VERIFY((deleteSheet = named(window, u"deleteSaleSheet"_s)) != nullptr);
        QVERIFY(risen(window, deleteSheet));
        QQuickItem *reason = nullptr;
        // The named item is a wrapper, and the field that takes the text is one of its direct
        // children. It is recognised by class name because QQuickTextArea belongs to Qt's private
        // headers.
        for (QQuickItem *child : item(window, u"deleteReason"_s)->childItems()) {
            if (child->inherits("QQuickTextArea"))
                reason = child;
        }
        QVERIFY(reason);
        click(window, reason);
        // Key events go to the item with active focus, so typing before the tap has given the
        // field focus would lose the first letters.
        QTRY_VERIFY(reason->hasActiveFocus());
        // The window overload of keyClick takes one character at a time. The conversion to Latin-1
        // suits this text but would not carry letters outside that set.
        for (const QChar character : u"Counted twice"_s)
            QTest::keyClick(window, character.toLatin1());
        click(window, item(window, u"confirmDeleteSale"_s));
        QVERIFY(shut(deleteSheet));

        // The view reads the day again: the sale is gone from "Records" and listed under "Deleted".
        QTRY_VERIFY_WITH_TIMEOUT(lists(records.deleted(), *saleId), 10000);
        // No wait is needed here: both lists come from the same reading of the day, so the sale
        // has left this one by the time it shows in the other.
        QVERIFY(!lists(records.records(), *saleId));
        // At least one rather than exactly one, since the view may ask for the day more than once.
        QVERIFY(day_.reloads >= 1);
        // A later reload would lay the cards out again under the tap below.
        QTRY_COMPARE(day_.landed, day_.reloads);
        click(window, item(window, u"tab-Deleted"_s));
        QQuickItem *deleted = nullptr;
        QTRY_VERIFY((deleted = cardOf(window->contentItem(), u"deletedSaleCard-"_s, *saleId)) != nullptr);
        QTRY_VERIFY(deleted->isVisible());
        // A reload landing between finding the card and the tap replaces it: tap the card shown then.
        QObject *deletedDetails = nullptr;
        // The lambda runs again on each retry. It looks for the sheet first and taps a card only
        // while there is none, because a second tap after the sheet has appeared would land on the
        // sheet.
        QTRY_VERIFY([&] {
            deletedDetails = named(window, u"deletedSaleDetailsSheet"_s);
            if (!deletedDetails) {
                if (QQuickItem *shown = cardOf(window->contentItem(), u"deletedSaleCard-"_s, *saleId))
                    click(window, shown);
                deletedDetails = named(window, u"deletedSaleDetailsSheet"_s);
            }
            return deletedDetails != nullptr;
        }());
        QVERIFY(risen(window, deletedDetails));
        QCOMPARE(item(window, u"deleteReasonText"_s)->property("text").toString(), u"Counted twice"_s);
        QMetaObject::invokeMethod(deletedDetails, "close");
        QVERIFY(shut(deletedDetails));

        // Restoring it brings it back to "Records".
        trigger(openActions(deleted, false, u"restoreSaleAction"_s));
        // Restoring makes the view read the day from the server again, hence the longer wait. The
        // check that follows can then be immediate, as it was after the deletion.
        QTRY_VERIFY_WITH_TIMEOUT(lists(records.records(), *saleId), 10000);
        QVERIFY(!lists(records.deleted(), *saleId));
    }

    void recordsViewWaitsForItsSheet()
    {
        // The dashboard makes the records sheet when the user opens it; until then the view is empty.
        QTemporaryDir documents;
        auto client = readyClient(documents);
        QVERIFY(client);
        QQuickWindow *window = client->window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        std::unique_ptr<QQuickItem> hosted(
            host(window, RecordsHost, {{u"records"_s, QVariant::fromValue<QObject *>(nullptr)}}));
        QVERIFY(hosted);
        QObject *recordsSheet = named(hosted.get(), u"recordsSheet"_s);
        QMetaObject::invokeMethod(recordsSheet, "open");
        QVERIFY(risen(window, recordsSheet));
        QCOMPARE(item(window, u"tabHeader"_s)->property("text").toString(), QString());
        click(window, item(window, u"tab-Sellers"_s));
        QTRY_VERIFY(item(window, u"sellersTab"_s)->isVisible());
    }

    void bulkSheetSendsAndKeepsWhatTheServerRefused()
    {
        QTemporaryDir documents;
        auto client = readyClient(documents);
        QVERIFY(client);
        QQuickWindow *window = client->window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        BulkSalesQueue &queue = client->bulkSales();
        std::unique_ptr<QQuickItem> hosted(host(window, BarHost, {}));
        QVERIFY(hosted);
        QQuickItem *bar = item(window, u"bulkSalesBar"_s);
        QVERIFY(!bar->isVisible());
        QCoro::waitFor(client->settings().setBulkSales(true));
        QTRY_VERIFY(bar->isVisible());
        QCOMPARE(visualChild(bar, u"bulkCountBadge"_s)->childItems().constFirst()->property("text").toString(), u"0"_s);
        QVERIFY(queueThree(*client, QDate::currentDate()));

        click(window, item(window, u"seeBulkDetails"_s));
        QObject *sheet = named(hosted.get(), u"bulkRecordsTitledSheet"_s);
        QVERIFY(risen(window, sheet));
        click(window, item(window, u"confirmBulkSales"_s));
        QTRY_VERIFY_WITH_TIMEOUT(!queue.sending() && queue.count() == 1, 20000);

        // The sale beyond the stock stays, its card showing the server's reason.
        const QString reason = queue.records().value().constFirst().value(u"reason"_s).toString();
        QVERIFY(!reason.isEmpty());
        QQuickItem *reasonLabel = nullptr;
        QTRY_VERIFY((reasonLabel = item(window, u"recordReason"_s)) && reasonLabel->isVisible());
        QCOMPARE(reasonLabel->property("text").toString(), reason);

        // "Clear" asks first, saying how many unsent sales would be lost.
        QMetaObject::invokeMethod(sheet, "close");
        QVERIFY(shut(sheet));
        click(window, item(window, u"clearBulkSales"_s));
        QObject *confirm = named(hosted.get(), u"confirmClearBulkSales"_s);
        QTRY_VERIFY(confirm->property("opened").toBool());
        QCOMPARE(confirm->property("message").toString(), u"1 unsent sale will be lost."_s);
        click(window, withText(window->contentItem(), "QQuickButton", u"Cancel"_s));
        QVERIFY(shut(confirm));
        QCOMPARE(queue.count(), 1);
        click(window, item(window, u"clearBulkSales"_s));
        QTRY_VERIFY(confirm->property("opened").toBool());
        click(window, withText(window->contentItem(), "QQuickButton", u"Confirm"_s));
        QTRY_COMPARE(queue.count(), 0);
    }

    void incompleteRecordIsNamedAndMarked()
    {
        QTemporaryDir documents;
        auto client = readyClient(documents);
        QVERIFY(client);
        QQuickWindow *window = client->window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        BulkSalesQueue &queue = client->bulkSales();
        QCoro::waitFor(client->settings().setBulkSales(true));
        const QList<Inventory> rows = stockRows(*client, 1, 5);
        QVERIFY(!rows.isEmpty());
        const QString name = *rows.first().item->name;
        QCoro::waitFor(queue.enqueueSale(rows.first(), *client->stores().storeById(1), std::nullopt, Number(150),
                                         std::nullopt, QDate::currentDate()));
        std::unique_ptr<QQuickItem> hosted(host(window, BarHost, {}));
        QVERIFY(hosted);
        click(window, item(window, u"seeBulkDetails"_s));
        QObject *sheet = named(hosted.get(), u"bulkRecordsTitledSheet"_s);
        QVERIFY(risen(window, sheet));
        click(window, item(window, u"confirmBulkSales"_s));

        // Nothing is sent; the notice names the record and its card is outlined with what it lacks.
        QTRY_VERIFY(!queue.sending());
        QCOMPARE(queue.count(), 1);
        QTRY_VERIFY(client->notices().count() > 0);
        const QString notice = client->notices()
                                   .data(client->notices().index(client->notices().count() - 1), NoticeCenter::TextRole)
                                   .toString();
        QVERIFY2(notice.contains(name + u" has no quantity"_s), qPrintable(notice));
        QQuickItem *problem = nullptr;
        QTRY_VERIFY((problem = item(window, u"recordProblem"_s)) && problem->isVisible());
        QCOMPARE(problem->property("text").toString(), u"No quantity"_s);

        // Sliding it open deletes it at once.
        QQuickItem *card = item(window, u"bulkRecord-"_s + name);
        trigger(openActions(card, false, u"deleteRecordAction"_s));
        QTRY_COMPARE(queue.count(), 0);
    }

    void logoutAsksFirstWhileSalesWait()
    {
        QTemporaryDir documents;
        auto client = readyClient(documents);
        QVERIFY(client);
        QQuickWindow *window = client->window();
        window->resize(1100, 860);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_VERIFY(item(window, u"appShell"_s));
        QVERIFY(queueThree(*client, QDate::currentDate()));

        // From the settings sheet: "Cancel" keeps the member signed in and the sales queued.
        QObject *settings = named(window, u"settingsSheet"_s);
        QMetaObject::invokeMethod(settings, "open");
        QVERIFY(risen(window, settings));
        click(window, item(window, u"logoutEntry"_s));
        QObject *asked = nullptr;
        QTRY_VERIFY((asked = openedDialog(window, u"confirmLogout"_s)) != nullptr);
        QCOMPARE(asked->property("message").toString(), u"3 unsent sales will be lost."_s);
        click(window, withText(window->contentItem(), "QQuickButton", u"Cancel"_s));
        QVERIFY(shut(asked));
        QVERIFY(client->session().signedIn());
        QMetaObject::invokeMethod(settings, "close");
        QVERIFY(shut(settings));

        // From the side menu: "Confirm" logs out.
        click(window, item(window, u"logoutButton"_s));
        QObject *shellAsked = nullptr;
        QTRY_VERIFY((shellAsked = [&]() -> QObject * {
                        for (QObject *dialog : window->findChildren<QObject *>(u"confirmLogout"_s)) {
                            if (dialog->property("opened").toBool())
                                return dialog;
                        }
                        return nullptr;
                    }()) != nullptr);
        click(window, withText(window->contentItem(), "QQuickButton", u"Confirm"_s));
        QTRY_VERIFY_WITH_TIMEOUT(!client->session().signedIn(), 10000);
        QTRY_VERIFY(client->router().showsLogin());
    }

    // The session belongs to its server: changing the server from the settings asks first, with
    // what would be lost, and signs out only once the member confirmed.
    void changingTheServerAsksFirstWhileSalesWait()
    {
        QTemporaryDir documents;
        auto client = readyClient(documents);
        QVERIFY(client);
        QQuickWindow *window = client->window();
        window->resize(1100, 860);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_VERIFY(item(window, u"appShell"_s));
        QVERIFY(queueThree(*client, QDate::currentDate()));
        const QString before = client->serverSwitch().address();
        // The same server by another name is another address: its sessions are not this one's.
        const QString other = u"http://localhost:%1/api"_s.arg(server().port());

        QObject *settings = named(window, u"settingsSheet"_s);
        QMetaObject::invokeMethod(settings, "open");
        QVERIFY(risen(window, settings));
        click(window, item(window, u"serverEntry"_s));
        QObject *sheet = named(window, u"serverSheet"_s);
        QVERIFY(risen(window, sheet));
        type(window, visibleItem(window, u"serverAddress"_s), other);
        click(window, visibleItem(window, u"useServerButton"_s));
        QObject *asked = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((asked = openedDialog(window, u"confirmServerChange"_s)) != nullptr, 10000);
        QCOMPARE(asked->property("message").toString(),
                 u"Your session belongs to this server: changing it signs you out. 3 unsent sales will be lost."_s);
        click(window, withText(window->contentItem(), "QQuickButton", u"Cancel"_s));
        QVERIFY(shut(asked));
        QVERIFY(client->session().signedIn());
        QCOMPARE(client->serverSwitch().address(), before);

        click(window, visibleItem(window, u"useServerButton"_s));
        QTRY_VERIFY_WITH_TIMEOUT((asked = openedDialog(window, u"confirmServerChange"_s)) != nullptr, 10000);
        click(window, withText(window->contentItem(), "QQuickButton", u"Confirm"_s));
        QTRY_VERIFY_WITH_TIMEOUT(!client->session().signedIn(), 10000);
        QTRY_VERIFY(client->router().showsLogin());
        QCOMPARE(client->serverSwitch().address(), other);
        QCOMPARE(SavedServer(documents.filePath(u"server.conf"_s)).load()->url, QUrl(other));
    }

    void screensAtEachWidthAndTheme_data() { addScreenRows(); }

    void screensAtEachWidthAndTheme()
    {
        QFETCH(int, width);
        QFETCH(ThemeModes, mode);
        const QString tag = screenTag();
        QTemporaryDir documents;
        auto client = readyClient(documents);
        QVERIFY(client);
        QQuickWindow *window = client->window();
        QVERIFY(showAt(*client, width, mode));
        const QDate day = QDate::currentDate();
        const auto saleId = sellAsHead(*client, day, u"Paid in cash; the customer comes back on Friday."_s);
        QVERIFY(saleId);

        DayRecords shown(*client, window, day);
        QVERIFY(shown.hosted);
        SalesRecordsSheet &records = shown.records;
        QObject *recordsSheet = named(shown.hosted.get(), u"recordsSheet"_s);
        QMetaObject::invokeMethod(recordsSheet, "open");
        QVERIFY(risen(window, recordsSheet));
        QVERIFY(save(window, u"records-"_s + tag));
        // A search without a match says so in the list's place.
        records.records()->search(u"zzz"_s);
        QCOMPARE(records.records()->status()->text(), u"No sale matches 'zzz'"_s);
        QVERIFY(save(window, u"records-no-match-"_s + tag));
        records.records()->search(QString());

        QQuickItem *card = nullptr;
        QTRY_VERIFY((card = cardOf(window->contentItem(), u"saleCard-"_s, *saleId)) != nullptr);
        click(window, card);
        QObject *details = named(window, u"saleDetailsSheet"_s);
        QVERIFY(risen(window, details));
        QVERIFY(save(window, u"sale-details-"_s + tag));
        QMetaObject::invokeMethod(details, "close");
        QVERIFY(shut(details));

        QQuickItem *deleteAction = openActions(card, false, u"deleteSaleAction"_s);
        QVERIFY(save(window, u"records-slid-"_s + tag));
        trigger(deleteAction);
        QObject *deleteSheet = named(window, u"deleteSaleSheet"_s);
        QVERIFY(risen(window, deleteSheet));
        QVERIFY(save(window, u"delete-sale-"_s + tag));
        click(window, item(window, u"confirmDeleteSale"_s));
        QVERIFY(shut(deleteSheet));
        QTRY_VERIFY_WITH_TIMEOUT(lists(records.deleted(), *saleId), 10000);

        for (const QString &tab : {u"Combined"_s, u"Deleted"_s, u"Sellers"_s}) {
            click(window, item(window, u"tab-"_s + tab));
            QTRY_VERIFY(item(window, tab.toLower() + u"Tab"_s)->isVisible());
            QVERIFY(still(window)); // the tab bar's underline slides over
            QVERIFY(save(window, u"records-"_s + tab.toLower() + u"-"_s + tag));
        }
        click(window, item(window, u"seller-Hana"_s));
        QObject *seller = named(window, u"sellerSheet"_s);
        QVERIFY(risen(window, seller));
        QVERIFY(save(window, u"seller-sheet-"_s + tag));
        QMetaObject::invokeMethod(seller, "close");
        QVERIFY(shut(seller));
        QMetaObject::invokeMethod(recordsSheet, "close");
        QVERIFY(shut(recordsSheet));

        // The queue: one record refused by the server, one that cannot be sent.
        BulkSalesQueue &queue = client->bulkSales();
        QCoro::waitFor(client->settings().setBulkSales(true));
        QVERIFY(queueThree(*client, day));
        std::unique_ptr<QQuickItem> bar(host(window, BarHost, {}));
        QVERIFY(bar);
        QVERIFY(QCoro::waitFor(queue.sendQueue()));
        QCOMPARE(queue.count(), 1);
        const QList<Inventory> rows = stockRows(*client, 1, 5);
        QCoro::waitFor(queue.enqueueSale(rows.first(), *client->stores().storeById(1), Number(1), std::nullopt,
                                         std::nullopt, day));
        QVERIFY(!QCoro::waitFor(queue.sendQueue()));
        QVERIFY(save(window, u"bulk-bar-"_s + tag));
        click(window, item(window, u"seeBulkDetails"_s));
        QObject *sheet = named(bar.get(), u"bulkRecordsTitledSheet"_s);
        QVERIFY(risen(window, sheet));
        QVERIFY(save(window, u"bulk-records-"_s + tag));
        QMetaObject::invokeMethod(sheet, "close");
        QVERIFY(shut(sheet));
        click(window, item(window, u"clearBulkSales"_s));
        QObject *confirm = named(bar.get(), u"confirmClearBulkSales"_s);
        QTRY_VERIFY(confirm->property("opened").toBool());
        QVERIFY(save(window, u"bulk-clear-"_s + tag));
        click(window, withText(window->contentItem(), "QQuickButton", u"Cancel"_s));
        QVERIFY(shut(confirm));

        // Once nothing waits, the sheet says so above "Confirm".
        QCoro::waitFor(queue.clearQueue());
        QCOMPARE(queue.count(), 0);
        QMetaObject::invokeMethod(sheet, "open");
        QVERIFY(risen(window, sheet));
        QTRY_VERIFY(item(window, u"bulkRecordsEmpty"_s)->isVisible());
        QVERIFY(save(window, u"bulk-records-empty-"_s + tag));
        QMetaObject::invokeMethod(sheet, "close");
        QVERIFY(shut(sheet));
    }
};

// Provides an application object with GUI support, which the windows in these tests need.
QTEST_MAIN(TestSalesSheets)
#include "tst_salessheets.moc"
