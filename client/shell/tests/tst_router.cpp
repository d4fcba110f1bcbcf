// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/shell/navmenu.h"
#include "client/shell/router.h"
#include "client/storage/interfacelanguage.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

/// Where navigations land for signed-out members, heads and the others, the menu that
/// is built once from the session of its first use, and which entry stands for a page.
class TestRouter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a session, a target and the expected landing. The signed-out "/overview" row
    // fixes the order of the rules: the token decides before the head does. The signed-in login
    // row shows that nobody is sent away from the login page just for having a token.
    void redirects_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("head");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("landing");
        QTest::addRow("signed out, sales") << false << false << u"/sales"_s << u"/login"_s;
        QTest::addRow("signed out, login") << false << false << u"/login"_s << u"/login"_s;
        QTest::addRow("signed out, overview") << false << false << u"/overview"_s << u"/login"_s;
        QTest::addRow("manager, overview") << true << false << u"/overview"_s << u"/sales"_s;
        QTest::addRow("head, overview") << true << true << u"/overview"_s << u"/overview"_s;
        QTest::addRow("signed in, login") << true << false << u"/login"_s << u"/login"_s;
        QTest::addRow("signed in, items") << true << false << u"/items"_s << u"/items"_s;
    }

    void redirects()
    {
        QFETCH(bool, signedIn);
        QFETCH(bool, head);
        QFETCH(QString, target);
        QFETCH(QString, landing);
        // The conditions capture the fetched values by reference, and each row gets a router of
        // its own, so no stack carries over.
        Router router([&] { return signedIn; }, [&] { return head; });
        router.go(target);
        QCOMPARE(router.location(), landing);
        // The whole stack is compared, since go must leave exactly one location whatever the
        // redirect did.
        QCOMPARE(router.stack(), QStringList{landing});
    }

    // Walks one router through every kind of change, checking the stack or its top after each
    // group of steps and the number of signals at the end.
    void goReplacesAndPushStacks()
    {
        bool signedIn = true;
        Router router([&] { return signedIn; }, [] { return false; });
        // Watching starts before start(), so the first navigation is counted too.
        QSignalSpy navigated(&router, &Router::navigated);
        router.start();
        QCOMPARE(router.location(), u"/sales"_s);
        router.push(u"/items"_s);
        router.push(u"/customers"_s);
        QCOMPARE(router.stack(), (QStringList{u"/sales"_s, u"/items"_s, u"/customers"_s}));
        QCOMPARE(router.lastChange(), Router::Change::Pushed);
        router.pop();
        QCOMPARE(router.location(), u"/items"_s);
        QCOMPARE(router.lastChange(), Router::Change::Popped);
        router.go(u"/inventory"_s);
        QCOMPARE(router.stack(), QStringList{u"/inventory"_s});
        QVERIFY(!router.canPop());
        router.pop(); // nothing below: stays
        QCOMPARE(router.location(), u"/inventory"_s);

        // Signed out meanwhile: a push lands on the login page alone.
        signedIn = false;
        // The router asks its condition again here and sees the changed flag. Login lies outside
        // the shell, so "/inventory" is dropped instead of staying underneath, where a pop could
        // bring it back.
        router.push(u"/admins"_s);
        QCOMPARE(router.stack(), QStringList{u"/login"_s});
        // The six are start, two pushes, one pop, one go and the last push.
        QCOMPARE(navigated.count(), 6); // the pop with nothing below sends nothing
    }

    // The lookups are static and need no router or session. No language has been chosen at this
    // point, so the title comes back as its English source text.
    void routeTable()
    {
        QCOMPARE(Router::transitionOf(u"/login"_s), Router::Transition::Fade);
        QCOMPARE(Router::transitionOf(u"/inventory/movements"_s), Router::Transition::Slide);
        QCOMPARE(Router::transitionOf(u"/customers"_s), Router::Transition::Slide);
        QVERIFY(!Router::insideShell(u"/login"_s));
        QVERIFY(Router::insideShell(u"/calculator"_s));
        QCOMPARE(Router::titleOf(u"/inventory"_s), u"Stock"_s);
        QVERIFY(!Router::purposeOf(u"/expenses"_s).isEmpty());
    }

    void aMenuEntryStandsForItsPagesOnly_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("leads");
        QTest::addRow("its own page") << u"/sales"_s << u"/sales"_s << true;
        QTest::addRow("a page opened from it") << u"/inventory"_s << u"/inventory/movements"_s << true;
        QTest::addRow("another entry's page") << u"/sales"_s << u"/inventory"_s << false;
        QTest::addRow("a drawer page") << u"/sales"_s << u"/items"_s << false;
        // "/salesmen" begins with "/sales" but not with "/sales/", so a plain prefix test would
        // fail this row.
        QTest::addRow("a longer name, not a sub-page") << u"/sales"_s << u"/salesmen"_s << false;
        // Two empty strings are equal, so only the early return in leadsTo makes this false.
        QTest::addRow("shops, at no location") << QString() << QString() << false;
        // Without that early return the prefix would be a bare "/", which every location starts
        // with.
        QTest::addRow("shops, on a page") << QString() << u"/sales"_s << false;
    }

    void aMenuEntryStandsForItsPagesOnly()
    {
        QFETCH(QString, entry);
        QFETCH(QString, location);
        QFETCH(bool, leads);
        QCOMPARE(NavMenu::leadsTo(entry, location), leads);
    }

    // The menu follows whoever is signed in at each build: "Analytics" comes with the head
    // and goes with them.
    void menuFollowsTheSignedInMember()
    {
        bool head = false;
        NavMenu menu([&] { return head; });
        QCOMPARE(menu.count(), 0);
        menu.build();
        QStringList labels;
        for (const auto &entry : menu.entries())
            labels << entry.label;
        QCOMPARE(labels, (QStringList{u"Sales"_s, u"Calculator"_s, u"Stock"_s, u"Shops"_s}));

        // Without "Analytics" the rows are Sales, Calculator, Stock and Shops, which puts Shops at
        // row 3.
        QVERIFY(menu.index(3).data(NavMenu::OpensStoresRole).toBool());
        QCOMPARE(menu.rowOf(QString()), -1);

        // Created after the first build, so that the reset which filled the empty model is not
        // counted.
        QSignalSpy resets(&menu, &QAbstractItemModel::modelReset);
        head = true; // the head signs in after the employee
        menu.build();
        QCOMPARE(menu.count(), 5);
        QCOMPARE(menu.rowOf(u"/overview"_s), 0);
        menu.build(); // the same member again: nothing to redraw
        // One reset for the change from four rows to five; the repeated build adds none, so
        // attached views keep their state.
        QCOMPARE(resets.count(), 1);
        head = false; // and an employee after the head
        menu.build();
        QCOMPARE(menu.count(), 4);
        // Checks that the row is really gone, not merely that the count fell back to four.
        QCOMPARE(menu.rowOf(u"/overview"_s), -1);

        NavMenu headMenu([] { return true; });
        headMenu.build();
        QCOMPARE(headMenu.entries().constFirst().label, u"Analytics"_s);
        QCOMPARE(headMenu.entries().constFirst().number, 1);
        // Rows count from 0 and shift with "Analytics", while the entry numbers are fixed: Stock
        // is at row 3 here and row 2 without the head, but its number is 4 in both.
        QCOMPARE(headMenu.rowOf(u"/inventory"_s), 3);
    }

    // The menu's labels and the titles are read in the interface language of the moment; the
    // names that stand for the entries stay English.
    void menuAndTitlesFollowTheLanguage()
    {
        // Declared before the language object, so the directory outlives it, and the choice made
        // here is written to a temporary place.
        QTemporaryDir dir;
        InterfaceLanguage language(dir.filePath(u"language.conf"_s));
        NavMenu menu([] { return true; });
        menu.build();
        QSignalSpy changed(&menu, &QAbstractItemModel::dataChanged);
        QSignalSpy drawer(&menu, &NavMenu::drawerEntriesChanged);
        // Row 1 is Sales because this menu has "Analytics" at row 0. The index may be kept across
        // the language changes because they refresh the data without resetting the model.
        const QModelIndex sales = menu.index(1);

        language.choose(u"am"_s);
        // A single dataChanged covers the labels of all rows, so the count rises by one for each
        // change of language, not by one for each row.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(drawer.count(), 1);
        QCOMPARE(sales.data(NavMenu::LabelRole).toString(), u"ሽያጭ"_s);
        QCOMPARE(sales.data(NavMenu::NameRole).toString(), u"Sales"_s);
        const QVariantMap items = NavMenu::drawerEntries().constFirst().toMap();
        QCOMPARE(items.value(u"label"_s).toString(), u"ዕቃዎች"_s);
        QCOMPARE(items.value(u"name"_s).toString(), u"Items"_s);
        // "/loans/12" is not in the route table itself; the title is found through the ledger
        // route.
        QCOMPARE(Router::titleOf(u"/loans/12"_s), u"መዝገብ"_s);

        language.choose(u"en"_s);
        // Going back to English must signal as well, or views would keep showing the previous
        // labels.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(sales.data(NavMenu::LabelRole).toString(), u"Sales"_s);
        QCOMPARE(Router::titleOf(u"/loans/12"_s), u"Ledger"_s);
    }
};

// Runs on a QCoreApplication, without a display: models, signals and translations need no GUI.
QTEST_GUILESS_MAIN(TestRouter)
#include "tst_router.moc"
