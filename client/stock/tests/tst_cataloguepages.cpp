// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/app/clientapp.h"
#include "client/assets/appfonts.h"
#include "tests/support/serverlauncher.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

/// The catalogue pages in the real client against a real ovra-server with its demo
/// organisation: the demo head opens "Items", searches, opens an item's details and goes
/// through its tabs, the graph included. Each screen is saved as a picture at 420 and 1100
/// pixels wide, light and dark, into $OVRA_TEST_ARTIFACTS (or the temporary folder) under
/// catalogue/. Any QML warning fails.
class TestCataloguePages : public QObject
{
    Q_OBJECT

    std::unique_ptr<ServerLauncher> m_server;
    QDir m_shots;

    std::unique_ptr<ClientApp> startClient(const QTemporaryDir &documents)
    {
        auto client = std::make_unique<ClientApp>(ClientApp::Options{.documentsFolder = documents.path(),
                                                                     .settleDelay = 0ms,
                                                                     .apiBaseUrl = m_server->baseUrl(),
                                                                     .probes = QList<ConnectivityWatcher::Probe>{}});
        if (!QCoro::waitFor(client->start()))
            return nullptr;
        return client;
    }

    /// A visible item by object name, in the object tree or else the visual one (where views put
    /// their delegates and popups their content).
    static QQuickItem *item(QQuickWindow *window, const QString &name)
    {
        for (auto *found : window->findChildren<QQuickItem *>(name)) {
            if (found->isVisible())
                return found;
        }
        return visualChild(window->contentItem(), name);
    }

    static QQuickItem *visualChild(QQuickItem *parent, const QString &name)
    {
        for (QQuickItem *child : parent->childItems()) {
            if (child->objectName() == name && child->isVisible())
                return child;
            if (QQuickItem *found = visualChild(child, name))
                return found;
        }
        return nullptr;
    }

    static bool settle(QQuickWindow *window)
    {
        return QTest::qWaitFor([window] {
            for (const QString &name : {u"pages"_s, u"pageStack"_s}) {
                if (QQuickItem *stack = item(window, name); stack && stack->property("busy").toBool())
                    return false;
            }
            return true;
        });
    }

    static void click(QQuickWindow *window, QQuickItem *target)
    {
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    }

    bool save(QQuickWindow *window, const QString &name)
    {
        const QString path = m_shots.filePath(name + u".png"_s);
        qInfo().noquote() << "screenshot:" << path;
        return window->grabWindow().save(path);
    }

    /// Waits until a popup has finished coming in.
    static bool shown(QObject *popup)
    {
        return QTest::qWaitFor(
            [popup] { return popup->property("opened").toBool() && popup->property("opacity").toDouble() == 1.0; });
    }

private Q_SLOTS:
    void initTestCase()
    {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        QQuickStyle::setStyle(u"Material"_s);
        QVERIFY(AppFonts::registerFamilies());
        m_server = std::make_unique<ServerLauncher>(ServerLauncher::Options{.demo = true, .extraArguments = {}});
        QVERIFY2(m_server->start(), qPrintable(m_server->errorText()));
        QString root = qEnvironmentVariable("OVRA_TEST_ARTIFACTS");
        if (root.isEmpty())
            root = QDir::tempPath() + u"/ovra-artifacts"_s;
        m_shots.setPath(root + u"/catalogue"_s);
        QVERIFY(m_shots.mkpath(u"."_s));
    }

    void init() { QTest::failOnWarning(QRegularExpression(u"\\.qml"_s)); }

    void headSearchesAndOpensAnItemsDetails_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<ThemeModes>("mode");
        QTest::addRow("420-light") << 420 << ThemeModes::Light;
        QTest::addRow("420-dark") << 420 << ThemeModes::Dark;
        QTest::addRow("1100-light") << 1100 << ThemeModes::Light;
        QTest::addRow("1100-dark") << 1100 << ThemeModes::Dark;
    }

    void headSearchesAndOpensAnItemsDetails()
    {
        QFETCH(int, width);
        QFETCH(ThemeModes, mode);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        QTemporaryDir documents;
        auto client = startClient(documents);
        QVERIFY(client);
        QQuickWindow *window = client->window();
        window->resize(width, 860);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCoro::waitFor(client->settings().setThemeMode(mode));
        QTRY_COMPARE(window->grabWindow().pixelColor(width - 3, 300), client->theme().surface());

        QVERIFY(QCoro::waitFor(client->session().login(u"head@demo.example"_s, m_server->demoHeadPassword())));
        QVERIFY(QCoro::waitFor(client->stores().refresh(true)).has_value());
        client->router().go(u"/items"_s);
        QTRY_VERIFY(item(window, u"itemsPage"_s));
        QVERIFY(settle(window));
        QQuickItem *list = item(window, u"itemList"_s);
        QVERIFY(list);
        QTRY_COMPARE(list->property("count").toInt(), 40);
        QTRY_VERIFY(!item(window, u"itemsLoading"_s));
        QVERIFY(item(window, u"addItem"_s)->isVisible());
        QVERIFY(save(window, u"items-"_s + tag));

        // "su" in capitals: the one item that starts with it.
        QQuickItem *search = item(window, u"itemSearch"_s);
        click(window, search);
        QTRY_VERIFY(search->hasActiveFocus());
        QTest::keyClick(window, 'S');
        QTest::keyClick(window, 'U');
        QCOMPARE(search->property("text").toString(), u"SU"_s);
        QTRY_COMPARE(list->property("count").toInt(), 1);
        QTRY_VERIFY(item(window, u"item-Sugar 1kg"_s));
        QVERIFY(save(window, u"items-search-"_s + tag));

        // A tap opens the details in a dialog 90 % of the window high.
        click(window, item(window, u"item-Sugar 1kg"_s));
        QObject *dialog = window->findChild<QObject *>(u"itemDetailsDialog"_s);
        QVERIFY(dialog);
        QVERIFY(shown(dialog));
        QCOMPARE(dialog->property("height").toDouble(), window->height() * 0.9);
        QTRY_VERIFY(item(window, u"itemDetailsName"_s));
        QTRY_COMPARE(item(window, u"itemDetailsName"_s)->property("text").toString(), u"Sugar 1kg"_s);
        QTRY_VERIFY(!item(window, u"itemDetailsLoading"_s));
        QVERIFY(item(window, u"transferButton"_s));
        QVERIFY(item(window, u"addStockButton"_s));
        QTRY_VERIFY(item(window, u"itemStockList"_s)->property("count").toInt() > 0);
        QVERIFY(save(window, u"details-inventory-"_s + tag));
        // "ADD" opens the stock purchase for this item.
        click(window, item(window, u"addStockButton"_s));
        QObject *addStock = nullptr;
        QTRY_VERIFY([&] {
            for (QObject *sheet : window->findChildren<QObject *>(u"addStockSheet"_s)) {
                if (sheet->property("settled").toBool())
                    addStock = sheet;
            }
            return addStock != nullptr;
        }());
        QVERIFY(save(window, u"details-add-stock-"_s + tag));
        QMetaObject::invokeMethod(addStock, "close");
        QTRY_VERIFY(!addStock->property("visible").toBool());

        for (const QString &tab : {u"Graph"_s, u"Sales"_s, u"Description"_s, u"Movements"_s}) {
            QQuickItem *button = item(window, u"tab-"_s + tab);
            QVERIFY2(button, qPrintable(tab));
            click(window, button);
            QTRY_VERIFY(button->property("checked").toBool());
            if (tab == u"Graph"_s) {
                QTRY_VERIFY(item(window, u"itemGraph"_s));
                QVERIFY(!item(window, u"graphSum"_s)->property("text").toString().isEmpty());
                // Pressing a month with sales shows its figures until released; first let the tab
                // finish coming in, so the bars stand where they will be pressed.
                QTest::qWait(400);
                QQuickItem *tallest = nullptr;
                for (int month = 0; month < 12; ++month) {
                    QQuickItem *bar = item(window, u"bar-%1"_s.arg(month));
                    QVERIFY(bar);
                    if (!tallest || bar->height() > tallest->height())
                        tallest = bar;
                }
                QVERIFY(tallest->height() > 0);
                const QPoint centre =
                    tallest->mapToScene(QPointF(tallest->width() / 2, tallest->height() / 2)).toPoint();
                QTest::mousePress(window, Qt::LeftButton, {}, centre);
                QTRY_VERIFY(item(window, u"graphTooltip"_s));
                QVERIFY(save(window, u"details-graph-touched-"_s + tag));
                QTest::mouseRelease(window, Qt::LeftButton, {}, centre);
                QTRY_VERIFY(!item(window, u"graphTooltip"_s));
            }
            if (tab == u"Sales"_s)
                QTRY_VERIFY(item(window, u"itemSalesList"_s)->property("count").toInt() > 0);
            QTest::qWait(350); // the tab bar's highlight slides over
            QVERIFY(save(window, u"details-"_s + tab.toLower() + u"-"_s + tag));
        }
        QMetaObject::invokeMethod(dialog, "close");
        QTRY_VERIFY(!dialog->property("visible").toBool());

        QObject *addSheet = window->findChild<QObject *>(u"addItemSheet"_s);
        QVERIFY(addSheet);
        click(window, item(window, u"addItem"_s));
        QTRY_VERIFY(addSheet->property("settled").toBool());
        QVERIFY(save(window, u"add-item-"_s + tag));
        QMetaObject::invokeMethod(addSheet, "close");
        QTRY_VERIFY(!addSheet->property("visible").toBool());
    }
};

QTEST_MAIN(TestCataloguePages)
#include "tst_cataloguepages.moc"
