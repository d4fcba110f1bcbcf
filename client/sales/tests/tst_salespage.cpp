// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/app/clientapp.h"
#include "client/assets/appfonts.h"
#include "client/model/item.h"
#include "client/sales/daydashboardmodel.h"
#include "client/sales/saleformmodel.h"
#include "tests/support/serverlauncher.h"

#include <QDir>
#include <QPointer>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QRegularExpression>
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
class TestSalesPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<ServerLauncher> m_server;
    QDir m_shots;

    std::unique_ptr<ClientApp> signedInClient(const QTemporaryDir &documents, const QString &email,
                                              const QString &password)
    {
        auto client = std::make_unique<ClientApp>(ClientApp::Options{.documentsFolder = documents.path(),
                                                                     .settleDelay = 0ms,
                                                                     .apiBaseUrl = m_server->baseUrl(),
                                                                     .probes = QList<ConnectivityWatcher::Probe>{}});
        if (!QCoro::waitFor(client->start()))
            return nullptr;
        if (!QCoro::waitFor(client->session().login(email, password)))
            return nullptr;
        if (!QCoro::waitFor(client->stores().refresh(true)))
            return nullptr;
        if (!QCoro::waitFor(client->inventory().fetchInventory(true)))
            return nullptr;
        // No probes run here: the page is told it is online.
        client->settings().setOnline(true);
        return client;
    }

    static QQuickItem *item(QQuickWindow *window, const QString &name)
    {
        if (auto *found = window->findChild<QQuickItem *>(name))
            return found;
        return visualChild(window->contentItem(), name);
    }

    static QQuickItem *visualChild(QQuickItem *parent, const QString &name)
    {
        for (QQuickItem *child : parent->childItems()) {
            if (child->objectName() == name)
                return child;
            if (QQuickItem *found = visualChild(child, name))
                return found;
        }
        return nullptr;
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

    /// Key by key into whatever has the focus.
    static void typeText(QQuickWindow *window, const QString &text)
    {
        for (const QChar character : text)
            QTest::keyClick(window, character.toLatin1());
    }

    bool save(QQuickWindow *window, const QString &name)
    {
        const QString path = m_shots.filePath(name + u".png"_s);
        qInfo().noquote() << "screenshot:" << path;
        return window->grabWindow().save(path);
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
        m_shots.setPath(root + u"/sales"_s);
        QVERIFY(m_shots.mkpath(u"."_s));
    }

    void init() { QTest::failOnWarning(QRegularExpression(u"\\.qml"_s)); }

    // Name, Enter, quantity, Enter, price, Enter: the sale is recorded, the day counts it,
    // the stock drops and the Name field is ready for the next one.
    void saleFromTheKeyboardAlone()
    {
        QTemporaryDir documents;
        auto client =
            signedInClient(documents, u"employee@demo.example"_s, m_server->mailedPassword(u"employee@demo.example"_s));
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

        typeText(window, itemName.toLower());
        QTRY_VERIFY(form->hasSelection());
        QCOMPARE(form->selected()->id, row->id);
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY(quantity->hasActiveFocus());
        typeText(window, u"1"_s);
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY(price->hasActiveFocus());
        const int unitPrice = int(std::ceil(row->price ? row->price->toDouble() * 1.2 : 50));
        typeText(window, QString::number(unitPrice));
        QTest::keyClick(window, Qt::Key_Return);

        QTRY_COMPARE_WITH_TIMEOUT(board->salesCount(), before + 1, 20000);
        QTRY_VERIFY(name->hasActiveFocus());
        QCOMPARE(form->name()->text(), QString());
        QTRY_COMPARE(stockOf(*client, *row->id)->quantity->toDouble(), stockBefore - 1);
        // The strip reads the stock after the sale.
        QTRY_COMPARE(form->selected()->quantity->toDouble(), stockBefore - 1);
    }

    void screensAtEachWidthAndTheme_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<ThemeModes>("mode");
        QTest::addRow("420-light") << 420 << ThemeModes::Light;
        QTest::addRow("420-dark") << 420 << ThemeModes::Dark;
        QTest::addRow("1100-light") << 1100 << ThemeModes::Light;
        QTest::addRow("1100-dark") << 1100 << ThemeModes::Dark;
    }

    void screensAtEachWidthAndTheme()
    {
        QFETCH(int, width);
        QFETCH(ThemeModes, mode);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        QTemporaryDir documents;
        auto client = signedInClient(documents, u"head@demo.example"_s, m_server->demoHeadPassword());
        QVERIFY(client);
        QQuickWindow *window = client->window();
        window->resize(width, 860);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCoro::waitFor(client->settings().setThemeMode(mode));
        client->stores().chooseStore(1);
        QPointer<DayDashboardModel> board = openSales(*client, window);
        QVERIFY(board);
        QVERIFY(board->showSellers());
        auto *form = item(window, u"saleForm"_s)->findChild<SaleFormModel *>();
        QTRY_VERIFY(!form->stockRows().isEmpty());
        form->name()->setText(u"s"_s);
        QTRY_VERIFY(form->hasSelection());
        QVERIFY(settle(window));
        // The theme's colours fade in over their switch.
        QTRY_COMPARE(window->color(), client->theme().surface());
        QVERIFY(save(window, u"sales-today-"_s + tag));
    }
};

QTEST_MAIN(TestSalesPage)
#include "tst_salespage.moc"
