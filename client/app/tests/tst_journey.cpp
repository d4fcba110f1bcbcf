// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/app/clientapp.h"
#include "client/assets/appfonts.h"
#include "tests/support/serverlauncher.h"

#include <QDir>
#include <QJsonArray>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

/// The first journey against a real ovra-server with its demo organisation: sign in
/// through the login page, land in the shell with the lists cached, choose stores in
/// "Branches", and what the employee does not see. Every page and sheet of the journey
/// is saved as a picture at 420 and 1100 pixels wide, light and dark, into
/// $OVRA_TEST_ARTIFACTS (or the temporary folder) under journey/. Any QML warning fails.
class TestJourney : public QObject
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

    /// By object name, in the object tree or else the visual one (where repeaters put their items).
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

    /// Waits until no page is coming in or going out.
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

    /// Types into the text field inside a form field.
    static void type(QQuickWindow *window, QQuickItem *field, const QString &text)
    {
        QQuickItem *input = nullptr;
        for (QQuickItem *child : field->childItems()) {
            if (child->inherits("QQuickTextField") && child->isVisible())
                input = child;
        }
        QVERIFY(input);
        click(window, input);
        QTRY_VERIFY(input->hasActiveFocus());
        for (const QChar character : text)
            QTest::keyClick(window, character.toLatin1());
    }

    bool save(QQuickWindow *window, const QString &name)
    {
        const QString path = m_shots.filePath(name + u".png"_s);
        qInfo().noquote() << "screenshot:" << path;
        return window->grabWindow().save(path);
    }

    static bool risen(QQuickWindow *window, QObject *sheet)
    {
        const bool done = QTest::qWaitFor([&] {
            return sheet->property("settled").toBool() &&
                   qFuzzyCompare(sheet->property("y").toDouble() + sheet->property("height").toDouble(),
                                 double(window->height()));
        });
        return done;
    }

    /// Opens a sheet (any popup with `open`), waits until it has risen, saves it, closes it.
    bool shootSheet(QQuickWindow *window, QObject *sheet, const QString &name)
    {
        if (!sheet)
            return false;
        QMetaObject::invokeMethod(sheet, "open");
        // A sheet has risen when settled; the drawer when fully out.
        const bool isSheet = sheet->property("settled").isValid();
        if (!QTest::qWaitFor([&] {
                if (!isSheet)
                    return sheet->property("position").toDouble() == 1.0;
                // Risen all the way: its bottom on the window's.
                return sheet->property("settled").toBool() &&
                       qFuzzyCompare(sheet->property("y").toDouble() + sheet->property("height").toDouble(),
                                     double(window->height()));
            }))
            return false;
        const bool saved = save(window, name);
        QMetaObject::invokeMethod(sheet, "close");
        return saved && QTest::qWaitFor([&] { return !sheet->property("visible").toBool(); });
    }

private Q_SLOTS:
    void initTestCase()
    {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        QQuickStyle::setStyle(u"Material"_s);
        QVERIFY(AppFonts::registerFamilies());
        m_server = std::make_unique<ServerLauncher>(ServerLauncher::Options{.demo = true, .extraArguments = {}});
        QVERIFY2(m_server->start(), qPrintable(m_server->errorText()));
        QVERIFY(!m_server->demoHeadPassword().isEmpty());
        QString root = qEnvironmentVariable("OVRA_TEST_ARTIFACTS");
        if (root.isEmpty())
            root = QDir::tempPath() + u"/ovra-artifacts"_s;
        m_shots.setPath(root + u"/journey"_s);
        QVERIFY(m_shots.mkpath(u"."_s));
    }

    void init() { QTest::failOnWarning(QRegularExpression(u"\\.qml"_s)); }

    void headSignsInThroughTheLoginPageAndChoosesStores()
    {
        QTemporaryDir documents;
        auto client = startClient(documents);
        QVERIFY(client);
        QQuickWindow *window = client->window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_VERIFY(item(window, u"loginPage"_s));
        QVERIFY(settle(window));
        QCOMPARE(client->router().location(), u"/login"_s);

        type(window, item(window, u"loginName"_s), u"head@demo.example"_s);
        type(window, item(window, u"password"_s), m_server->demoHeadPassword());
        click(window, item(window, u"loginButton"_s));

        QTRY_VERIFY_WITH_TIMEOUT(item(window, u"appShell"_s), 20000);
        QVERIFY(settle(window));
        QCOMPARE(client->router().location(), u"/sales"_s);
        QVERIFY(client->session().isHead());
        // The preloads have filled the cache.
        const QJsonValue stores = QCoro::waitFor(client->cache().read(u"stores"_s));
        QCOMPARE(stores.toArray().size(), 3);
        QVERIFY(!QCoro::waitFor(client->cache().read(u"items"_s)).toArray().isEmpty());
        QVERIFY(!QCoro::waitFor(client->cache().read(u"inventory"_s)).toArray().isEmpty());
        QCOMPARE(client->stores().count(), 3);

        // The narrow bottom bar has "Analytics" for the head; "Shops" opens "Branches".
        QTRY_VERIFY(item(window, u"bottom-Analytics"_s));
        QQuickItem *shops = item(window, u"bottom-Shops"_s);
        QVERIFY(shops);
        click(window, shops);
        QObject *branches = window->findChild<QObject *>(u"branchesSheet"_s);
        QVERIFY(risen(window, branches));
        QTRY_VERIFY(item(window, u"store-Riverside Shop"_s));
        QVERIFY(item(window, u"store-Central Shop"_s));
        QVERIFY(item(window, u"store-Main Storage"_s));
        QVERIFY(item(window, u"addStore"_s)->isVisible());

        // A shop: its name under the logo.
        click(window, item(window, u"store-Riverside Shop"_s));
        QTRY_VERIFY(!branches->property("visible").toBool());
        QTRY_VERIFY(item(window, u"chosenStoreName"_s)->isVisible());
        QCOMPARE(item(window, u"chosenStoreName"_s)->property("text").toString(), u"Riverside Shop"_s);
        QCOMPARE(client->router().location(), u"/sales"_s);

        // The storage: the stock page.
        click(window, shops);
        QVERIFY(risen(window, branches));
        QTRY_VERIFY(item(window, u"store-Main Storage"_s));
        click(window, item(window, u"store-Main Storage"_s));
        QTRY_COMPARE(client->router().location(), u"/inventory"_s);
        QTRY_COMPARE(item(window, u"chosenStoreName"_s)->property("text").toString(), u"Main Storage"_s);
    }

    void employeeSeesNoAnalyticsAndCannotAddStores()
    {
        const QString password = m_server->mailedPassword(u"employee@demo.example"_s);
        QVERIFY(!password.isEmpty());
        QTemporaryDir documents;
        auto client = startClient(documents);
        QVERIFY(client);
        QQuickWindow *window = client->window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(QCoro::waitFor(client->session().login(u"employee@demo.example"_s, password)));
        client->router().go(u"/overview"_s);
        QCOMPARE(client->router().location(), u"/sales"_s);
        QTRY_VERIFY(item(window, u"appShell"_s));
        QVERIFY(settle(window));
        QTRY_VERIFY(item(window, u"bottom-Sales"_s));
        QVERIFY(!item(window, u"bottom-Analytics"_s));

        QObject *branches = window->findChild<QObject *>(u"branchesSheet"_s);
        QMetaObject::invokeMethod(branches, "open");
        QVERIFY(risen(window, branches));
        QTRY_VERIFY(item(window, u"store-Riverside Shop"_s));
        QVERIFY(!item(window, u"addStore"_s)->isVisible());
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
        auto client = startClient(documents);
        QVERIFY(client);
        QQuickWindow *window = client->window();
        window->resize(width, 860);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCoro::waitFor(client->settings().setThemeMode(mode));
        QTRY_COMPARE(window->grabWindow().pixelColor(width - 3, 300), client->theme().surface());

        QTRY_VERIFY(item(window, u"loginPage"_s));
        QVERIFY(settle(window));
        QVERIFY(save(window, u"login-"_s + tag));
        // Typed in, both fields keep their labels above the text.
        type(window, item(window, u"loginName"_s), u"head@demo.example"_s);
        type(window, item(window, u"password"_s), u"secret"_s);
        QVERIFY(settle(window));
        QVERIFY(save(window, u"login-typed-"_s + tag));
        QVERIFY(shootSheet(window, window->findChild<QObject *>(u"registrationSheet"_s), u"registration-"_s + tag));

        QVERIFY(QCoro::waitFor(client->session().login(u"head@demo.example"_s, m_server->demoHeadPassword())));
        QVERIFY(QCoro::waitFor(client->stores().refresh(true)).has_value());
        client->stores().chooseStore(1);
        client->router().go(u"/sales"_s);
        QTRY_VERIFY(item(window, u"appShell"_s));
        QTRY_VERIFY(item(window, u"salesPage"_s));
        QVERIFY(settle(window));
        QTRY_COMPARE(window->grabWindow().pixelColor(width - 3, 300), client->theme().surface());
        QCOMPARE(item(window, u"sideMenu"_s)->isVisible(), width >= 640);
        QCOMPARE(item(window, u"bottomBar"_s)->isVisible(), width < 640);
        QVERIFY(save(window, u"shell-"_s + tag));

        QVERIFY(shootSheet(window, window->findChild<QObject *>(u"navDrawer"_s), u"drawer-"_s + tag));
        QVERIFY(shootSheet(window, window->findChild<QObject *>(u"branchesSheet"_s), u"branches-"_s + tag));
        QVERIFY(shootSheet(window, window->findChild<QObject *>(u"addStoreSheet"_s), u"add-store-"_s + tag));
        QVERIFY(shootSheet(window, window->findChild<QObject *>(u"settingsSheet"_s), u"settings-"_s + tag));
        QVERIFY(shootSheet(window, window->findChild<QObject *>(u"themeSheet"_s), u"theme-"_s + tag));
        QVERIFY(shootSheet(window, window->findChild<QObject *>(u"cacheInfoSheet"_s), u"cache-info-"_s + tag));
        QVERIFY(
            shootSheet(window, window->findChild<QObject *>(u"changePasswordSheet"_s), u"change-password-"_s + tag));
        QVERIFY(shootSheet(window, window->findChild<QObject *>(u"contactSheet"_s), u"contact-"_s + tag));

        client->router().push(u"/items"_s);
        QTRY_COMPARE(item(window, u"pageStack"_s)->property("depth").toInt(), 2);
        QVERIFY(settle(window));
        QVERIFY(save(window, u"items-placeholder-"_s + tag));
    }
};

QTEST_MAIN(TestJourney)
#include "tst_journey.moc"
