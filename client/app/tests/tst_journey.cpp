// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/pagedriver.h"

#include <QAccessible>

#include <QJsonArray>
#include <QQuickItem>
#include <QQuickWindow>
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
class TestJourney : public QObject, public PageDriver
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before the first test. If it fails, Qt Test runs none of the test functions, so
    // they can count on the demo server being up.
    void initTestCase() { QVERIFY(startDemo(u"journey"_s)); }

    // Runs before each test function and again before each data row. The brisk pace is set here
    // every time, so a test that asks for real time does not hand it on to the next one.
    void init()
    {
        failOnQmlWarnings();
        animateBriskly();
    }

    // Signs in as a user would, by typing and clicking, then checks the result on both sides: the
    // QML items for what is shown, and the router, session, cache and stores for what the client
    // holds.
    void headSignsInThroughTheLoginPageAndChoosesStores()
    {
        // Declared before the client so that it is destroyed after it: the folder has to outlive
        // the client that keeps its cache there. The other tests keep the same order.
        QTemporaryDir documents;
        auto client = startClient(documents);
        QVERIFY(client);
        QQuickWindow *window = client->window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_VERIFY(item(window, u"loginPage"_s));
        QVERIFY(settle(window));
        QCOMPARE(client->router().location(), u"/login"_s);

        type(window, item(window, u"loginName"_s), u"head@demo.example"_s);
        type(window, item(window, u"password"_s), server().demoHeadPassword());
        click(window, item(window, u"loginButton"_s));

        // Twenty seconds instead of the usual five, because a real sign-in against the server lies
        // between the click and the shell.
        QTRY_VERIFY_WITH_TIMEOUT(item(window, u"appShell"_s), 20000);
        QVERIFY(settle(window));
        QCOMPARE(client->router().location(), u"/sales"_s);
        QVERIFY(client->session().isHead());
        // The preloads have filled the cache.
        const QJsonValue stores = QCoro::waitFor(client->cache().read(u"stores"_s));
        QCOMPARE(stores.toArray().size(), 3);
        // The cache is read once, with no retry: the lists must already be stored by the time the
        // shell has settled. For items and stock any content will do, while the stores are
        // counted.
        QVERIFY(!QCoro::waitFor(client->cache().read(u"items"_s)).toArray().isEmpty());
        QVERIFY(!QCoro::waitFor(client->cache().read(u"inventory"_s)).toArray().isEmpty());
        QCOMPARE(client->stores().count(), 3);

        // The narrow bottom bar has "Analytics" for the head; "Shops" opens "Branches".
        QTRY_VERIFY(item(window, u"bottom-Analytics"_s));
        // Reading a property that an item lacks gives an invalid QVariant, which turns into false.
        // The negative check on the next line therefore means something only beside this positive
        // one.
        QVERIFY(item(window, u"bottom-Sales"_s)->property("current").toBool());
        QVERIFY(!item(window, u"bottom-Analytics"_s)->property("current").toBool());
        QQuickItem *shops = item(window, u"bottom-Shops"_s);
        QVERIFY(shops);
        click(window, shops);
        // The same sheet object is used for both choices below, so closing the sheet must hide it
        // and not destroy it.
        QObject *branches = window->findChild<QObject *>(u"branchesSheet"_s);
        QVERIFY(risen(window, branches));
        // Only the first row is waited for; the other two must be there with it. The three names
        // account for the three stores counted above.
        QTRY_VERIFY(item(window, u"store-Riverside Shop"_s));
        QVERIFY(item(window, u"store-Central Shop"_s));
        QVERIFY(item(window, u"store-Main Storage"_s));
        QVERIFY(item(window, u"addStore"_s)->isVisible());

        // A shop: its name under the logo.
        click(window, item(window, u"store-Riverside Shop"_s));
        // A popup stays visible until its exit animation has ended, so this waits for the sheet to
        // be really gone before the bar beneath it is clicked again.
        QTRY_VERIFY(!branches->property("visible").toBool());
        QTRY_VERIFY(item(window, u"chosenStoreName"_s)->isVisible());
        QCOMPARE(item(window, u"chosenStoreName"_s)->property("text").toString(), u"Riverside Shop"_s);
        // Choosing a shop leaves the page as it was; only the storage, chosen next, moves the
        // client to another one.
        QCOMPARE(client->router().location(), u"/sales"_s);

        // The storage: the stock page.
        click(window, shops);
        QVERIFY(risen(window, branches));
        QTRY_VERIFY(item(window, u"store-Main Storage"_s));
        click(window, item(window, u"store-Main Storage"_s));
        QTRY_COMPARE(client->router().location(), u"/inventory"_s);
        QTRY_COMPARE(item(window, u"chosenStoreName"_s)->property("text").toString(), u"Main Storage"_s);
        QVERIFY(item(window, u"bottom-Stock"_s)->property("current").toBool());
        QVERIFY(!item(window, u"bottom-Sales"_s)->property("current").toBool());
        // A page of the drawer belongs to no entry of the bar.
        client->router().go(u"/items"_s);
        // The entries are looked up again at each try, and all four must be unmarked in the same
        // try.
        QTRY_VERIFY(std::ranges::none_of(
            QStringList{u"Analytics"_s, u"Sales"_s, u"Calculator"_s, u"Stock"_s},
            [&](const QString &entry) { return item(window, u"bottom-"_s + entry)->property("current").toBool(); }));
    }

    // Signs in through the session and not through the form, since only what the role shows and
    // hides is of interest here.
    void employeeSeesNoAnalyticsAndCannotAddStores()
    {
        // Checked for being empty so that a password that never arrived fails here, and not later
        // as a refused login.
        const QString password = server().mailedPassword(u"employee@demo.example"_s);
        QVERIFY(!password.isEmpty());
        QTemporaryDir documents;
        auto client = startClient(documents);
        QVERIFY(client);
        QQuickWindow *window = client->window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // waitFor runs an event loop until the task ends, so the window and the network go on
        // working meanwhile.
        QVERIFY(QCoro::waitFor(client->session().login(u"employee@demo.example"_s, password)));
        // The employee asks for the analytics page and must be on the sales page as soon as go()
        // returns; the comparison has no retry.
        client->router().go(u"/overview"_s);
        QCOMPARE(client->router().location(), u"/sales"_s);
        QTRY_VERIFY(item(window, u"appShell"_s));
        QVERIFY(settle(window));
        QTRY_VERIFY(item(window, u"bottom-Sales"_s));
        // The absence proves something only because the Sales entry was waited for first: by then
        // the bar has been built.
        QVERIFY(!item(window, u"bottom-Analytics"_s));
        // Sales is the employee's first entry, and the one of the page shown.
        QVERIFY(item(window, u"bottom-Sales"_s)->property("current").toBool());
        QVERIFY(!item(window, u"bottom-Calculator"_s)->property("current").toBool());

        QObject *branches = window->findChild<QObject *>(u"branchesSheet"_s);
        QMetaObject::invokeMethod(branches, "open");
        QVERIFY(risen(window, branches));
        QTRY_VERIFY(item(window, u"store-Riverside Shop"_s));
        // The button exists for the employee too and is merely hidden, so this asks for its
        // visibility and not for its absence, unlike the Analytics entry above.
        QVERIFY(!item(window, u"addStore"_s)->isVisible());
    }

    // One run, two members: the password field tells assistive technology nothing of what
    // is typed, logout takes the settings it erased off the screen too, the menu follows
    // each sign-in, and bulk selling shows what the store holds.
    void membersTakeTurnsInOneRun()
    {
        const QString employeePassword = server().mailedPassword(u"employee@demo.example"_s);
        QTemporaryDir documents;
        auto client = startClient(documents);
        QVERIFY(client);
        QQuickWindow *window = client->window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_VERIFY(item(window, u"loginPage"_s));
        QVERIFY(settle(window));

        QQuickItem *passwordInput = nullptr;
        // The named item wraps the real input, which is found among its direct children by class
        // name. That avoids including a private Qt header for the type.
        for (QQuickItem *child : item(window, u"password"_s)->childItems()) {
            if (child->inherits("QQuickTextField"))
                passwordInput = child;
        }
        QVERIFY(passwordInput);
        // The field must still announce its name and that it is a password, while its value reads
        // as empty and no text interface is offered, since that would give the characters out. The
        // interface is queried afresh at each call. A failed check leaves only the lambda: the
        // test is marked as failed but goes on.
        const auto checkSecret = [&] {
            QAccessibleInterface *secret = QAccessible::queryAccessibleInterface(passwordInput);
            QVERIFY(secret);
            QCOMPARE(secret->text(QAccessible::Name), u"Password"_s);
            QCOMPARE(secret->text(QAccessible::Value), QString());
            QVERIFY(!secret->textInterface());
            QVERIFY(secret->state().passwordEdit);
        };
        type(window, item(window, u"loginName"_s), u"head@demo.example"_s);
        type(window, item(window, u"password"_s), u"not-the-password"_s);
        checkSecret();
        // The field stays secret once the form has refused it (too long) and says so.
        QObject *login = item(window, u"loginButton"_s)->property("form").value<QObject *>();
        // A missing form leaves this null as well, so the one check below covers both lookups.
        QObject *passwordField = login ? login->property("password").value<QObject *>() : nullptr;
        QVERIFY(passwordField);
        click(window, item(window, u"loginButton"_s));
        QTRY_VERIFY(!passwordField->property("error").toString().isEmpty());
        checkSecret();

        // This relies on type() replacing what the field holds: the right password added to the
        // refused one would be refused again.
        type(window, item(window, u"password"_s), server().demoHeadPassword());
        click(window, item(window, u"loginButton"_s));
        QTRY_VERIFY_WITH_TIMEOUT(item(window, u"bottom-Analytics"_s), 20000);
        // Both settings are moved away from the values expected after logout, false and System, so
        // that the checks there can tell erased settings from untouched ones.
        QCoro::waitFor(client->settings().setBulkSales(true));
        QCoro::waitFor(client->settings().setThemeMode(ThemeModes::Dark));

        QCoro::waitFor(client->session().logout());
        client->router().go(client->router().loginLocation());
        QVERIFY(!client->settings().bulkSalesValue());
        QCOMPARE(client->settings().themeModeValue(), ThemeModes::System);

        QVERIFY(QCoro::waitFor(client->session().login(u"employee@demo.example"_s, employeePassword)));
        client->router().go(u"/sales"_s);
        QTRY_VERIFY(item(window, u"bottom-Sales"_s));
        // The window is the one the head used, so the Analytics entry built for the head must have
        // gone from it.
        QVERIFY(!item(window, u"bottom-Analytics"_s));
        // What the switch shows is what the store holds, for the next member too.
        QCoro::waitFor(client->settings().setBulkSales(true));
        // The value in the controller's hand and the one that has to be awaited are both checked:
        // they must agree after a member change.
        QVERIFY(client->settings().bulkSalesValue());
        QVERIFY(QCoro::waitFor(client->settings().readBulkSales()));

        QCoro::waitFor(client->session().logout());
        QVERIFY(QCoro::waitFor(client->session().login(u"head@demo.example"_s, server().demoHeadPassword())));
        client->router().go(u"/sales"_s);
        QTRY_VERIFY(item(window, u"bottom-Analytics"_s));
    }

    // A session kept in a cache without the stores and the stock list (trimmed, or from an
    // older version) opens the sales page with its form, and the form proposes items.
    void aSessionKeptWithoutItsListsFetchesThem()
    {
        QTemporaryDir documents;
        {
            // The block ends the first client before the second opens the same folder, so the
            // second knows only what was kept on disk.
            auto first = signedInClient(documents);
            QVERIFY(first);
            // The "current" entry is left alone, so the session survives while its lists are gone.
            for (const QString &key : {u"stores"_s, u"inventory"_s, u"items"_s})
                QCoro::waitFor(first->cache().remove(key));
        }
        auto client = startClient(documents);
        QVERIFY(client);
        QQuickWindow *window = client->window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // With the cached list removed, the count can reach three only through a fetch.
        QTRY_COMPARE_WITH_TIMEOUT(client->stores().count(), 3, 10000);
        client->stores().chooseStore(1);
        QTRY_VERIFY_WITH_TIMEOUT(item(window, u"saleForm"_s), 10000);
        // Each try reads the cache anew, because the stock list arrives some time after the form.
        QTRY_VERIFY_WITH_TIMEOUT(!QCoro::waitFor(client->cache().read(u"inventory"_s)).toArray().isEmpty(), 10000);
    }

    // A kept session belongs to the server that opened it. Started with another server, the
    // client signs out; unless sales wait to be sent to the old one, which it then stays with.
    void aSessionStaysWithItsServer_data()
    {
        // The column's name and type must match the QFETCH in the test below.
        QTest::addColumn<bool>("unsent");
        QTest::newRow("nothing unsent") << false;
        QTest::newRow("a sale unsent") << true;
    }

    // The first client leaves a session in the folder, and the second starts there with another
    // address. With nothing unsent it must end signed out at the new address; with a sale unsent
    // it must stay signed in at the demo server's.
    void aSessionStaysWithItsServer()
    {
        QFETCH(bool, unsent);
        QTemporaryDir documents;
        {
            auto first = signedInClient(documents);
            QVERIFY(first);
            // Written straight into the cache, so the waiting sale does not depend on the sales
            // form or on going offline.
            if (unsent)
                QCoro::waitFor(first->cache().write(u"bulk_sales_records"_s,
                                                    QJsonArray{QJsonObject{{u"id"_s, 5},
                                                                           {u"item_id"_s, 1},
                                                                           {u"store_id"_s, 1},
                                                                           {u"quantity"_s, 1},
                                                                           {u"price"_s, 10},
                                                                           {u"date"_s, u"2027-01-03-09-00"_s}}}));
        }
        // The test sets up no server at this address, so start() has to succeed without an answer
        // from it.
        const QUrl elsewhere(u"http://127.0.0.1:9/api"_s);
        // Built by hand because the address has to differ from the demo server's. The zero delay
        // spares the wait at start-up, and the empty list leaves the connectivity watcher nothing
        // to probe.
        ClientApp client({.documentsFolder = documents.path(),
                          .settleDelay = 0ms,
                          .apiBaseUrl = elsewhere,
                          .probes = QList<ConnectivityWatcher::Probe>{}});
        QVERIFY(QCoro::waitFor(client.start()));
        QCOMPARE(client.session().signedIn(), unsent);
        QCOMPARE(client.serverSwitch().address(), (unsent ? server().baseUrl() : elsewhere).toString());
        // Looks into the cache as well as at the session object, so that the next start would find
        // the same answer.
        if (unsent)
            QVERIFY(QCoro::waitFor(client.cache().read(u"current"_s)).isObject());
        else
            QVERIFY(!QCoro::waitFor(client.cache().read(u"current"_s)).isObject());
    }

    // A store row's actions need no swipe: its "more" button, a right click and Shift+F10
    // open a menu with them, and "Edit" there opens the store's form.
    void storeRowActionsWithoutASwipe()
    {
        // In real time: the row takes the focus for Shift+F10 only while the menu that Escape
        // closed is still going out. Once that menu is gone, the focus stays with the window's
        // root and the key reaches no row.
        animateInRealTime();
        QTemporaryDir documents;
        auto client = signedInClient(documents);
        QVERIFY(client);
        QQuickWindow *window = client->window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        client->router().go(u"/calculator"_s);
        QTRY_VERIFY(item(window, u"appShell"_s));
        QVERIFY(settle(window));
        QObject *branches = window->findChild<QObject *>(u"branchesSheet"_s);
        QMetaObject::invokeMethod(branches, "open");
        QVERIFY(risen(window, branches));
        QQuickItem *row = nullptr;
        // The assignment stands inside the macro so that it is repeated at each try and keeps the
        // row from the try that succeeds. The inner parentheses mark it as intended; the same form
        // is used below.
        QTRY_VERIFY((row = item(window, u"store-Central Shop"_s)));
        // Sought inside this row, because the name says nothing of the store and would fit the
        // button of another row too.
        QQuickItem *more = visualChild(row, u"rowMore"_s, true);
        QVERIFY(more);
        QAccessibleInterface *named = QAccessible::queryAccessibleInterface(more);
        QVERIFY(named);
        QCOMPARE(named->text(QAccessible::Name), u"More actions for Central Shop"_s);

        // A popup counts as opened only when no enter or exit animation is running. This therefore
        // gives null while the menu is still coming in, and null again from the moment it starts
        // to leave.
        const auto openMenu = [row]() -> QObject * {
            auto *menu = row->findChild<QObject *>(u"rowMenu"_s);
            return menu && menu->property("opened").toBool() ? menu : nullptr;
        };
        // Follows the menu to the form, then closes the form and waits until it is no longer
        // visible, so that the next way of opening the menu starts with nothing over the row.
        const auto editFromMenu = [&] {
            QObject *menu = nullptr;
            QTRY_VERIFY((menu = openMenu()));
            QQuickItem *edit = nullptr;
            QTRY_VERIFY((edit = withText(contentOf(menu), "QQuickMenuItem", u"Edit"_s)));
            click(window, edit);
            QObject *form = nullptr;
            // The form is looked up at each try, and the null test comes first so that its
            // property is read only once it exists.
            QTRY_VERIFY((form = window->findChild<QObject *>(u"editStoreSheet"_s)) &&
                        form->property("opened").toBool());
            QMetaObject::invokeMethod(form, "close");
            QTRY_VERIFY(!form->property("visible").toBool());
        };

        click(window, more); // the mouse alone
        editFromMenu();

        // mouseClick takes window coordinates, hence the mapping. A row 390 wide and 60 high at
        // scene position (0, 200) is clicked at (130, 230).
        const QPoint middle = row->mapToScene(QPointF(row->width() / 3, row->height() / 2)).toPoint();
        QTest::mouseClick(window, Qt::RightButton, {}, middle);
        QTRY_VERIFY(openMenu());
        QTest::keyClick(window, Qt::Key_Escape);
        // True as soon as the exit animation begins. Waiting for the menu to be invisible instead
        // would come too late for the focus step that follows.
        QTRY_VERIFY(!openMenu());

        row->forceActiveFocus(); // the keyboard alone
        QTest::keyClick(window, Qt::Key_F10, Qt::ShiftModifier);
        QTRY_VERIFY(openMenu());
        // No arrow key comes first, so a menu opened from the keyboard must already have "Edit" as
        // its current entry.
        QTest::keyClick(window, Qt::Key_Return);
        QObject *form = nullptr;
        // The form was closed earlier in this test, so its being open now can only come from the
        // Return key.
        QTRY_VERIFY((form = window->findChild<QObject *>(u"editStoreSheet"_s)) && form->property("opened").toBool());
    }

    void theLanguageSwitchesWithoutARestartAndOutlivesLogout()
    {
        QTemporaryDir documents;
        auto client = signedInClient(documents);
        QVERIFY(client);
        QQuickWindow *window = client->window();
        // The narrow width is needed because the bottom bar, whose label is read below, shows only
        // under 640 pixels.
        QVERIFY(showAt(*client, 420, ThemeModes::Light));
        client->router().go(u"/sales"_s);
        QTRY_VERIFY(item(window, u"appShell"_s));
        QVERIFY(settle(window));
        QObject *drawer = window->findChild<QObject *>(u"navDrawer"_s);
        QVERIFY(drawer);
        QMetaObject::invokeMethod(drawer, "open");
        QVERIFY(shown(drawer));
        QVERIFY(item(window, u"drawerItems"_s) && item(window, u"drawerSettings"_s) && item(window, u"bottom-Sales"_s));
        // Reads the texts from the live items at each call, so the comparisons below see whether
        // the items already on screen were translated. The bar's entry keeps its text in "label",
        // the drawer's in "text".
        const auto texts = [&] {
            return QStringList{item(window, u"drawerItems"_s)->property("text").toString(),
                               item(window, u"drawerSettings"_s)->property("text").toString(),
                               item(window, u"bottom-Sales"_s)->property("label").toString()};
        };
        QCOMPARE(texts(), (QStringList{u"Items"_s, u"Settings"_s, u"Sales"_s}));

        client->language().choose(u"am"_s);
        // Compared without a retry: the texts must have changed by the time choose() returns.
        QCOMPARE(texts(), (QStringList{u"ዕቃዎች"_s, u"ቅንብሮች"_s, u"ሽያጭ"_s}));
        client->language().choose(u"en"_s);
        QCOMPARE(texts(), (QStringList{u"Items"_s, u"Settings"_s, u"Sales"_s}));

        // The language is the till's: the next seller keeps it, and so does the next start.
        client->language().choose(u"am"_s);
        QCoro::waitFor(client->session().logout());
        QCOMPARE(client->language().code(), u"am"_s);
        // The old client must be gone before the new one opens the same folder; the assignment
        // alone would build the new one first. From here on the window pointer taken above is
        // dangling, so the lines below ask the new client for its window.
        client.reset();
        client = startClient(documents);
        QVERIFY(client);
        QCOMPARE(client->language().code(), u"am"_s);
        QTRY_VERIFY(item(client->window(), u"loginPage"_s));

        // The e-mail field is ready for the keyboard.
        QQuickItem *loginName = item(client->window(), u"loginName"_s);
        QVERIFY(loginName);
        // hasFocus() asks for focus within the field's own scope, which does not depend on the
        // window being the active one.
        QTRY_VERIFY(loginName->property("input").value<QQuickItem *>()->hasFocus());

        // Signed out, the login page's own button chooses it.
        QQuickItem *button = item(client->window(), u"loginLanguageButton"_s);
        QVERIFY(button);
        QCOMPARE(button->property("text").toString(), u"አማርኛ"_s);
        // Emits the button's signal by name, which runs its handler without a mouse.
        QMetaObject::invokeMethod(button, "clicked");
        QObject *menu = button->findChild<QObject *>(u"loginLanguageMenu"_s);
        QVERIFY(menu);
        QVERIFY(shown(menu));
        QQuickItem *english = nullptr;
        // The return type has to match the declared one, or the call fails and the pointer stays
        // null, which the next check catches. English must be the first entry of the menu.
        QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem *, english), Q_ARG(int, 0));
        QVERIFY(english);
        QCOMPARE(english->property("text").toString(), u"English"_s);
        QMetaObject::invokeMethod(english, "triggered");
        QCOMPARE(client->language().code(), u"en"_s);
        QCOMPARE(button->property("text").toString(), u"English"_s);
    }

    void amharicScreens_data() { addScreenRows(); }

    // Runs once for each row of width and theme; the tag in each file name keeps the pictures of
    // one row from overwriting those of another.
    void amharicScreens()
    {
        QFETCH(int, width);
        QFETCH(ThemeModes, mode);
        const QString tag = screenTag();
        QTemporaryDir documents;
        auto client = signedInClient(documents);
        QVERIFY(client);
        QQuickWindow *window = client->window();
        QVERIFY(showAt(*client, width, mode));
        client->language().choose(u"am"_s);
        client->stores().chooseStore(1);
        client->router().go(u"/sales"_s);
        QTRY_VERIFY(item(window, u"salesPage"_s));
        QVERIFY(settle(window));
        QVERIFY(save(window, u"am-shell-"_s + tag));
        QVERIFY(shoot(window, window->findChild<QObject *>(u"navDrawer"_s), u"am-drawer-"_s + tag));
        // Object and picture names are both built from the word: "settings" finds "settingsSheet"
        // and is saved as "am-settings-" followed by the tag.
        for (const QString &sheet : {u"settings"_s, u"receipt"_s, u"theme"_s, u"cacheInfo"_s, u"contact"_s})
            QVERIFY(shoot(window, window->findChild<QObject *>(sheet + u"Sheet"_s), u"am-"_s + sheet + u"-"_s + tag));
        client->language().choose(u"en"_s);
    }

    void screensAtEachWidthAndTheme_data() { addScreenRows(); }

    void screensAtEachWidthAndTheme()
    {
        QFETCH(int, width);
        QFETCH(ThemeModes, mode);
        const QString tag = screenTag();
        QTemporaryDir documents;
        auto client = startClient(documents);
        QVERIFY(client);
        QQuickWindow *window = client->window();
        QVERIFY(showAt(*client, width, mode));

        QTRY_VERIFY(item(window, u"loginPage"_s));
        QVERIFY(settle(window));
        QVERIFY(save(window, u"login-"_s + tag));
        // Typed in, both fields keep their labels above the text.
        type(window, item(window, u"loginName"_s), u"head@demo.example"_s);
        type(window, item(window, u"password"_s), u"secret"_s);
        QVERIFY(settle(window));
        QVERIFY(save(window, u"login-typed-"_s + tag));
        // Taken before the sign-in below, while the login page is still the one shown.
        QVERIFY(shoot(window, window->findChild<QObject *>(u"registrationSheet"_s), u"registration-"_s + tag));

        QVERIFY(QCoro::waitFor(client->session().login(u"head@demo.example"_s, server().demoHeadPassword())));
        // Awaited, and required to succeed, so that the list is there before a store is chosen
        // from it.
        QVERIFY(QCoro::waitFor(client->stores().refresh(true)).has_value());
        client->stores().chooseStore(1);
        client->router().go(u"/sales"_s);
        QTRY_VERIFY(item(window, u"appShell"_s));
        QTRY_VERIFY(item(window, u"salesPage"_s));
        QVERIFY(settle(window));
        // Looks at the rendered picture, three pixels in from the right edge (x is 417 at a width
        // of 420), and retries until the theme's surface colour has really been drawn there.
        QTRY_COMPARE(window->grabWindow().pixelColor(width - 3, 300), client->theme().surface());
        // The side menu and the bottom bar exclude each other, and exactly 640 already belongs to
        // the side menu: 420 shows the bar, 1100 the menu.
        QCOMPARE(item(window, u"sideMenu"_s)->isVisible(), width >= 640);
        QCOMPARE(item(window, u"bottomBar"_s)->isVisible(), width < 640);
        QVERIFY(save(window, u"shell-"_s + tag));

        QVERIFY(shoot(window, window->findChild<QObject *>(u"navDrawer"_s), u"drawer-"_s + tag));
        QVERIFY(shoot(window, window->findChild<QObject *>(u"branchesSheet"_s), u"branches-"_s + tag));
        QVERIFY(shoot(window, window->findChild<QObject *>(u"addStoreSheet"_s), u"add-store-"_s + tag));
        QVERIFY(shoot(window, window->findChild<QObject *>(u"settingsSheet"_s), u"settings-"_s + tag));
        QVERIFY(shoot(window, window->findChild<QObject *>(u"themeSheet"_s), u"theme-"_s + tag));
        QVERIFY(shoot(window, window->findChild<QObject *>(u"cacheInfoSheet"_s), u"cache-info-"_s + tag));
        QVERIFY(shoot(window, window->findChild<QObject *>(u"changePasswordSheet"_s), u"change-password-"_s + tag));
        QVERIFY(shoot(window, window->findChild<QObject *>(u"contactSheet"_s), u"contact-"_s + tag));

        // push() keeps the sales page beneath the new one, hence a depth of two.
        client->router().push(u"/items"_s);
        QTRY_COMPARE(item(window, u"pageStack"_s)->property("depth").toInt(), 2);
        QVERIFY(settle(window));
        QVERIFY(save(window, u"items-placeholder-"_s + tag));
    }
};

// Supplies its own main(), so the client's main() does not run here, nor the set-up it does before
// making the client. The moc file included below is needed because the Q_OBJECT class is defined
// in a source file and not in a header.
QTEST_MAIN(TestJourney)
#include "tst_journey.moc"
