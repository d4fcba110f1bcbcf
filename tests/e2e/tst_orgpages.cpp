// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/kit/noticecenter.h"
#include "client/money/amountformat.h"
#include "client/stock/itemservice.h"
#include "tests/support/apiprobe.h"
#include "tests/support/fakehttpserver.h"
#include "tests/support/pagedriver.h"

#include <QDesktopServices>
#include <QJsonArray>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <QCoro/QCoroTask>

#include <functional>

using namespace Qt::StringLiterals;

// The server and the client share a small, busy machine with other builds: every wait
// gets 20 seconds instead of five.
#undef QTRY_VERIFY
// The waits that name their own timeout, such as the 10 seconds for a deleted row, are not
// affected by this.
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, 20000)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, 20000)

/// Stands in for the platform's telephone handler, so no test ever dials.
class TelephoneCatcher : public QObject
{
    Q_OBJECT
public:
    // Compared as a whole list, so a second call or a call too early would show.
    QList<QUrl> opened;
public Q_SLOTS:
    // Found by its name as a string when the handler is registered, so it has to stay a slot
    // called "open" that takes a QUrl.
    void open(const QUrl &url) { opened.append(url); }
};

/// The "Admins", "Customers" and "Expenses" pages driven offscreen against a real
/// ovra-server with its demo organisation: the head manages a new account from creation
/// (its password arriving in the outbox) to deletion, records, changes, stops and deletes
/// expenses with the totals checked against the server's, and adds and finds a customer;
/// the employee sees no add buttons and no actions on others' rows. Each page and sheet
/// is saved at 420 and 1100 pixels wide, light and dark, under org/ in
/// $OVRA_TEST_ARTIFACTS (or the temporary folder). Any QML warning fails.
class TestOrgPages : public QObject, public PageDriver
{
    Q_OBJECT

    /// The texts under `root` that do not show whole: elided, or running past their width on
    /// one line. Each as "text (shown width / needed width)".
    static QStringList cutTexts(QQuickItem *root)
    {
        QStringList cut;
        // A std::function because the lambda calls itself by name for the children.
        const std::function<void(QQuickItem *)> visit = [&](QQuickItem *item) {
            // Ends the whole branch: nothing under a hidden or fully transparent item can be seen,
            // so the sizes there do not matter.
            if (!item->isVisible() || item->opacity() == 0)
                return;
            if (item->inherits("QQuickText") && !item->property("text").toString().isEmpty()) {
                // Wrap mode 0 is Text.NoWrap. A wrapped text may need more width than it has on
                // one line and still show whole, so its width is not compared.
                const bool oneLine = item->property("wrapMode").toInt() == 0;
                const bool truncated = item->property("truncated").toBool();
                // One pixel is allowed for rounding: on a width of 100, a text needing 100.8
                // passes and one needing 102 is reported as "text (100 / 102)".
                if (truncated || (oneLine && item->implicitWidth() > item->width() + 1))
                    cut.append(u"%1 (%2 / %3)"_s.arg(item->property("text").toString())
                                   .arg(item->width())
                                   .arg(item->implicitWidth()));
            }
            for (QQuickItem *child : item->childItems())
                visit(child);
        };
        visit(root);
        return cut;
    }

    /// A client signed in as `email`, showing `location`.
    std::unique_ptr<ClientApp> signedIn(const QTemporaryDir &documents, const QString &email, const QString &password,
                                        const QString &location, int width = 420)
    {
        // Each step that fails gives a null client, and the callers check for that before touching
        // the window. A client that was already created is destroyed on the way out.
        auto client = signedInClient(documents, email, password);
        if (!client)
            return nullptr;
        client->window()->resize(width, 860);
        if (!QTest::qWaitForWindowExposed(client->window()) || !openPage(*client, location, u"appShell"_s))
            return nullptr;
        return client;
    }

    /// The visible list of expenses and its header.
    static QQuickItem *expenseList(QQuickWindow *window, int period)
    {
        // Views are numbered 0 daily, 1 monthly and 2 yearly. The names inside are the same in
        // each view, so the search starts from the view and not from the window.
        QQuickItem *view = item(window, u"periodView-"_s + QString::number(period));
        return view ? visualChild(view, u"expenseList"_s) : nullptr;
    }

    // The total as the page writes it, or an empty string while the view or its label does not
    // exist yet, so it can be polled while the page is still being built.
    static QString shownTotal(QQuickWindow *window, int period)
    {
        QQuickItem *view = item(window, u"periodView-"_s + QString::number(period));
        QQuickItem *total = view ? visualChild(view, u"expenseTotal"_s) : nullptr;
        return total ? total->property("text").toString() : QString();
    }

    /// The key of the date the period view shows ("2024-03-05", "2024-03", "2024").
    static QString shownKey(QQuickWindow *window, int period)
    {
        QQuickItem *view = item(window, u"periodView-"_s + QString::number(period));
        QQuickItem *bar = view ? visualChild(view, u"dateTabs"_s) : nullptr;
        // The date is read from the tab's object name: "dateTab-2024-03-05" without its prefix
        // gives "2024-03-05", the form in which the server is asked for it.
        auto *current = bar ? bar->property("currentItem").value<QQuickItem *>() : nullptr;
        return current ? current->objectName().mid(u"dateTab-"_s.size()) : QString();
    }

    /// The total of every expense the server lists for the date, written as the page writes it.
    QString serverTotal(const QString &token, int period, const QString &key)
    {
        // The order must match the period numbers, since the number is used as the index.
        static const QStringList paths{u"daily"_s, u"monthly"_s, u"yearly"_s};
        ApiProbe probe(server().baseUrl());
        const auto answer = probe.call("GET", u"/expenses/"_s + paths.at(period) + u'/' + key, {}, token);
        // A failed request comes back as text such as "status 500", so the comparison with the
        // page fails and its message names the status.
        if (answer.status != 200)
            return u"status %1"_s.arg(answer.status);
        const QJsonObject groups = answer.data.toObject();
        QStringList keys = groups.keys();
        // Sorted as numbers, so that store 2 comes before store 10, where a sort by text would
        // turn them round. The amounts are doubles, and adding them in a different order can
        // change the last digits of the sum.
        std::sort(keys.begin(), keys.end(),
                  [](const QString &a, const QString &b) { return a.toLongLong() < b.toLongLong(); });
        double total = 0;
        for (const QString &storeKey : keys) {
            for (const QJsonValue &expense : groups.value(storeKey).toArray())
                total += expense.toObject().value(u"amount"_s).toDouble();
        }
        return formatAmount(total);
    }

    // Logs in anew for a token of the head's own, independent of the client under test.
    QString headToken()
    {
        ApiProbe probe(server().baseUrl());
        return probe.login(u"head@demo.example"_s, server().demoHeadPassword());
    }

    // Opens each period in turn, reads which date it shows, and waits until its total equals the
    // server's for that same date. It ends on the daily tab because the callers go on working with
    // view 0. With fewer periods the later tabs are left out.
    void checkTotals(QQuickWindow *window, const QString &token, int periods = 3)
    {
        for (int period = 0; period < periods; ++period) {
            click(window,
                  item(window, u"periodTab-"_s + QStringList{u"Daily"_s, u"Monthly"_s, u"Yearly"_s}.at(period)));
            QTRY_VERIFY(!shownKey(window, period).isEmpty());
            // Asked once before the wait: the server's figure is fixed at this point and only the
            // page is given time to catch up.
            const QString expected = serverTotal(token, period, shownKey(window, period));
            QTRY_COMPARE(shownTotal(window, period), expected);
        }
        click(window, item(window, u"periodTab-Daily"_s));
    }

    /// The texts under `parent` that hold a tag and are not drawn as plain text.
    static QStringList markupDrawn(QQuickItem *parent)
    {
        // Walks the whole tree and collects visible texts that contain "<" in any format but
        // plain. Text.AutoText, the QML default, is caught as well, because it may decide by
        // itself to draw such a text as markup.
        QStringList drawn;
        for (QQuickItem *child : parent->childItems()) {
            const QString text = child->property("text").toString();
            if (child->inherits("QQuickText") && child->isVisible() && text.contains(u'<') &&
                child->property("textFormat").toInt() != 0 /* Text.PlainText */)
                drawn.append(text);
            drawn += markupDrawn(child);
        }
        return drawn;
    }

private Q_SLOTS:
    // One server serves every test of the class, so accounts, customers and expenses left by one
    // test are seen by those after it.
    void initTestCase() { QVERIFY(startDemo(u"org"_s)); }

    // Runs before each test and each of its data rows, so the check on warnings covers them one by
    // one.
    void init() { failOnQmlWarnings(); }

    // Takes one account through its whole life on the page. The server is asked independently at
    // both ends: the mailed password must log in after the creation and must no longer do so after
    // the deletion.
    void headManagesAStaffAccountFromCreationToDeletion()
    {
        QTemporaryDir documents;
        auto client = signedIn(documents, u"head@demo.example"_s, server().demoHeadPassword(), u"/admins"_s);
        QVERIFY(client);
        QQuickWindow *window = client->window();
        QTRY_VERIFY(item(window, u"admin-Dawit Alemu"_s));
        QVERIFY(!item(window, u"admin-Hana Tesfaye"_s)); // never the signed-in head
        QVERIFY(item(window, u"addAdmin"_s)->isVisible());

        // A new employee; the server mails the password.
        click(window, item(window, u"addAdmin"_s));
        // A sheet is a plain object and not a visual item, so it is found through the window's
        // object tree; its fields are then reached through its content.
        QObject *addSheet = window->findChild<QObject *>(u"addAdminSheet"_s);
        QVERIFY(risen(window, addSheet));
        type(window, item(window, u"adminFirstName"_s), u"Lidya"_s);
        type(window, item(window, u"adminLastName"_s), u"Haile"_s);
        type(window, item(window, u"adminEmail"_s), u"lidya@demo.example"_s);
        click(window, withText(contentOf(addSheet), "QQuickRadioButton", u"Employee"_s));
        choose(window, item(window, u"adminStore"_s), u"Riverside Shop"_s);
        click(window, item(window, u"submitAdmin"_s));
        QVERIFY(closed(addSheet));
        QQuickItem *row = nullptr;
        QTRY_VERIFY((row = item(window, u"admin-Lidya Haile"_s)));
        // The store chosen in the sheet must come back in the row's own text.
        QCOMPARE(row->property("worksIn").toString(), u"Works in • Riverside Shop"_s);
        const QString password = server().mailedPassword(u"lidya@demo.example"_s);
        QVERIFY(!password.isEmpty());
        // Proves that the mailed password works. It is kept until the end of the test, where the
        // same login has to fail.
        QVERIFY(!ApiProbe(server().baseUrl()).login(u"lidya@demo.example"_s, password).isEmpty());

        // Into Central Shop and out again.
        trigger(openActions(row, true, u"addToStore"_s));
        QObject *storeSheet = window->findChild<QObject *>(u"addToStoreSheet"_s);
        QVERIFY(risen(window, storeSheet));
        choose(window, item(window, u"candidateStore"_s), u"Central Shop"_s);
        click(window, item(window, u"submitAdminStore"_s));
        QVERIFY(closed(storeSheet));
        // Looks the row up again on each poll, because a changed list may build its rows anew and
        // an older pointer would then be stale. The two stores are checked separately, so their
        // order in the text does not matter.
        QTRY_VERIFY(item(window, u"admin-Lidya Haile"_s)->property("worksIn").toString().contains(u"Central Shop"_s));
        QVERIFY(item(window, u"admin-Lidya Haile"_s)->property("worksIn").toString().contains(u"Riverside Shop"_s));

        // Fetched again for the same reason before its actions are opened.
        row = item(window, u"admin-Lidya Haile"_s);
        trigger(openActions(row, true, u"removeFromStore"_s));
        storeSheet = window->findChild<QObject *>(u"removeFromStoreSheet"_s);
        QVERIFY(risen(window, storeSheet));
        choose(window, item(window, u"candidateStore"_s), u"Central Shop"_s);
        click(window, item(window, u"submitAdminStore"_s));
        QVERIFY(closed(storeSheet));
        // The exact text shows both halves at once: Central Shop is gone and Riverside Shop has
        // stayed.
        QTRY_COMPARE(item(window, u"admin-Lidya Haile"_s)->property("worksIn").toString(),
                     u"Works in • Riverside Shop"_s);

        // A manager now.
        row = item(window, u"admin-Lidya Haile"_s);
        trigger(openActions(row, false, u"changeRole"_s));
        QObject *roleSheet = window->findChild<QObject *>(u"changeRoleSheet"_s);
        QVERIFY(risen(window, roleSheet));
        QCOMPARE(item(window, u"currentRole"_s)->property("text").toString(), u"EMPLOYEE"_s);
        // The role the account already has is shown above but is not offered as a choice.
        QVERIFY(!withText(contentOf(roleSheet), "QQuickRadioButton", u"Employee"_s));
        click(window, withText(contentOf(roleSheet), "QQuickRadioButton", u"Manager"_s));
        click(window, item(window, u"submitRole"_s));
        QVERIFY(closed(roleSheet));
        QTRY_VERIFY(item(window, u"admin-Lidya Haile"_s)->property("detail").toString().startsWith(u"Manager • "_s));

        // Cancelling the question keeps the account; confirming deletes it.
        QObject *confirm = window->findChild<QObject *>(u"confirmDeleteAdmin"_s);
        row = item(window, u"admin-Lidya Haile"_s);
        trigger(openActions(row, false, u"deleteAdmin"_s));
        QTRY_VERIFY(confirm->property("opened").toBool());
        QCOMPARE(confirm->property("title").toString(), u"Lidya Haile Delete?"_s);
        click(window, withText(window->contentItem(), "QQuickButton", u"Cancel"_s));
        QVERIFY(closed(confirm));
        // Waits for the client's traffic to end, so that a deletion sent in spite of the cancel
        // would have taken effect before the row is looked for.
        QVERIFY(quiet(*client));
        QVERIFY(item(window, u"admin-Lidya Haile"_s));

        row = item(window, u"admin-Lidya Haile"_s);
        trigger(openActions(row, false, u"deleteAdmin"_s));
        QTRY_VERIFY(confirm->property("opened").toBool());
        click(window, withText(window->contentItem(), "QQuickButton", u"Confirm"_s));
        QTRY_VERIFY_WITH_TIMEOUT(!item(window, u"admin-Lidya Haile"_s), 10000);
        // An empty token means that the login was refused: the account is gone on the server, not
        // just from the list.
        QVERIFY(ApiProbe(server().baseUrl()).login(u"lidya@demo.example"_s, password).isEmpty());
    }

    // Adds a single and a recurring expense, edits one, stops the other and deletes both. The
    // totals are compared with the server's before the first change, after the additions, after
    // the edit and after the deletions.
    void headRecordsExpensesAndTheTotalsMatchTheServer()
    {
        QTemporaryDir documents;
        auto client = signedIn(documents, u"head@demo.example"_s, server().demoHeadPassword(), u"/expenses"_s);
        QVERIFY(client);
        QQuickWindow *window = client->window();
        QTRY_VERIFY(item(window, u"expensesPage"_s));
        const QString token = headToken();
        QVERIFY(!token.isEmpty());
        QTRY_VERIFY(expenseList(window, 0));
        QTRY_COMPARE(visualChild(item(window, u"periodView-0"_s), u"expenseHeader"_s)->property("text").toString(),
                     u"All Stores"_s);
        checkTotals(window, token);

        // The strip lays out only the tabs near its view: none of the others waits drawn where
        // the newest is.
        QQuickItem *strip = visualChild(item(window, u"periodView-0"_s), u"dateTabs"_s);
        // The strip needs clearly more tabs than fit in its view, or the check on their places
        // would prove little.
        QTRY_VERIFY(strip->property("count").toInt() > 10);
        const auto tabAt = [strip](int index) {
            QQuickItem *tab = nullptr;
            QMetaObject::invokeMethod(strip, "itemAt", Q_RETURN_ARG(QQuickItem *, tab), Q_ARG(int, index));
            return tab;
        };
        // Tabs run from the oldest to the newest, so the newest is the last index.
        const int newestIndex = strip->property("count").toInt() - 1;
        const QQuickItem *newest = tabAt(newestIndex);
        QVERIFY(newest);
        // Positions are relative to the parent the tabs share, so the rectangles can be compared
        // directly. Rectangles that only touch do not intersect: a tab from 0 to 80 and one from
        // 80 to 160 pass.
        const QRectF newestArea(newest->position(), newest->size());
        for (int index = 0; index < newestIndex; ++index) {
            const QQuickItem *tab = tabAt(index);
            QVERIFY2(!QRectF(tab->position(), tab->size()).intersects(newestArea), qPrintable(tab->objectName()));
        }

        // Every server refusal shows as an error notice: none is expected on this road.
        QStringList refusals;
        NoticeCenter &notices = client->notices();
        // Collects refusals while they are inserted, because a notice may have left the model
        // again by the time the list is checked.
        connect(&notices, &QAbstractItemModel::rowsInserted, this, [&](const QModelIndex &, int first, int last) {
            for (int row = first; row <= last; ++row) {
                const QModelIndex notice = notices.index(row);
                if (notice.data(NoticeCenter::KindRole).toString() == NoticeCenter::nameOf(ToastTypes::error))
                    refusals.append(notice.data(NoticeCenter::TextRole).toString());
            }
        });

        // A single repair and a recurring cleaning, both in Central Shop today.
        const auto add = [&](const QString &reason, const QString &amount, const QString &repetition) {
            // Fills and submits the sheet as a user would and returns once it has closed. The
            // repetition is the label of the radio button to click, "once" or "recurring".
            click(window, item(window, u"addExpense"_s));
            QObject *sheet = window->findChild<QObject *>(u"addExpenseSheet"_s);
            QVERIFY(risen(window, sheet));
            // The add and the edit sheet use the same field names, so every lookup starts from the
            // content of the sheet at hand.
            type(window, visualChild(contentOf(sheet), u"expenseReason"_s), reason);
            type(window, visualChild(contentOf(sheet), u"expenseAmount"_s), amount);
            choose(window, visualChild(contentOf(sheet), u"expenseStore"_s), u"Central Shop"_s);
            click(window, withText(contentOf(sheet), "QQuickRadioButton", u"Daily"_s));
            click(window, withText(contentOf(sheet), "QQuickRadioButton", repetition));
            click(window, visualChild(contentOf(sheet), u"submitExpense"_s));
            QVERIFY(closed(sheet));
        };
        // An amount with a fraction, so the totals are also compared with a part after the point.
        add(u"Door repair"_s, u"1234.5"_s, u"once"_s);
        add(u"Floor cleaning"_s, u"150"_s, u"recurring"_s);
        QQuickItem *repair = nullptr;
        QTRY_VERIFY((repair = visualChild(expenseList(window, 0), u"expense-Door repair"_s)));
        QVERIFY(repair->property("actionable").toBool());
        QVERIFY(!repair->property("canStop").toBool()); // a single expense has its end already
        // The new expenses are now in the list, so page and server must agree again in all three
        // periods.
        checkTotals(window, token);

        // Edited to another amount.
        repair = visualChild(expenseList(window, 0), u"expense-Door repair"_s);
        trigger(openActions(repair, true, u"editExpense"_s));
        QObject *editSheet = window->findChild<QObject *>(u"editExpenseSheet"_s);
        QVERIFY(risen(window, editSheet));
        type(window, visualChild(contentOf(editSheet), u"expenseAmount"_s), u"2000"_s);
        QVERIFY(save(window, u"edit-expense-typed"_s));
        click(window, visualChild(contentOf(editSheet), u"submitExpense"_s));
        QVERIFY(closed(editSheet));
        // The row is looked up anew, as an edit may rebuild the list. The amount is written with a
        // separator between the thousands.
        QTRY_COMPARE(visualChild(expenseList(window, 0), u"expense-Door repair"_s)->property("amountText").toString(),
                     u"2,000"_s);
        checkTotals(window, token); // every period asks again for its date when it comes back into view

        // The recurring cleaning is stopped: it gets its end and no longer offers "Stop".
        QQuickItem *cleaning = visualChild(expenseList(window, 0), u"expense-Floor cleaning"_s);
        QVERIFY(cleaning && cleaning->property("canStop").toBool());
        trigger(openActions(cleaning, true, u"stopExpense"_s));
        // Assigns the current row on every poll and tests it for null first, since the list may be
        // between two builds when it is asked.
        QTRY_VERIFY((cleaning = visualChild(expenseList(window, 0), u"expense-Floor cleaning"_s)) &&
                    !cleaning->property("canStop").toBool());
        // Covers everything since the notices were connected: both additions, the edit and the
        // stop. Comparing with an empty list prints the refusals themselves on a failure.
        QCOMPARE(refusals, QStringList());

        // Both deleted, without a question.
        for (const QString &reason : {u"Door repair"_s, u"Floor cleaning"_s}) {
            // Looked up afresh for each reason, since the first deletion may rebuild the rows.
            QQuickItem *found = visualChild(expenseList(window, 0), u"expense-"_s + reason);
            QVERIFY(found);
            trigger(openActions(found, false, u"deleteExpense"_s));
            QTRY_VERIFY(!visualChild(expenseList(window, 0), u"expense-"_s + reason));
        }
        checkTotals(window, token);

        // Choosing a store shows its own total without asking again.
        client->stores().chooseStore(1);
        // In the demo data store 1 is Central Shop, and the header changes from "All Stores" to
        // its name.
        QTRY_COMPARE(visualChild(item(window, u"periodView-0"_s), u"expenseHeader"_s)->property("text").toString(),
                     u"Central Shop"_s);
    }

    // Covers the refusal of a malformed number, the search by name and by number, and the call.
    // The call ends in the catcher instead of a real handler.
    void headAddsAFindsAndCallsACustomer()
    {
        TelephoneCatcher catcher;
        QDesktopServices::setUrlHandler(u"tel"_s, &catcher, "open");
        // Declared after the catcher, so the handler is removed before the catcher is destroyed,
        // also when a check fails early.
        const auto unregister = qScopeGuard([] { QDesktopServices::unsetUrlHandler(u"tel"_s); });
        QTemporaryDir documents;
        auto client = signedIn(documents, u"head@demo.example"_s, server().demoHeadPassword(), u"/customers"_s);
        QVERIFY(client);
        QQuickWindow *window = client->window();
        QQuickItem *list = nullptr;
        QTRY_VERIFY((list = item(window, u"customerList"_s)));
        // Exactly the eight demo customers. Tests run in the order they are declared, so one that
        // adds customers has to come after this one; the later tests ask only for at least eight.
        QTRY_COMPARE(list->property("count").toInt(), 8);

        click(window, item(window, u"addCustomer"_s));
        QObject *sheet = window->findChild<QObject *>(u"addCustomerSheet"_s);
        QVERIFY(risen(window, sheet));
        type(window, item(window, u"customerName"_s), u"Lemlem Tadesse"_s);
        type(window, item(window, u"customerPhone"_s), u"08abc12"_s); // letters never get in
        click(window, item(window, u"submitCustomer"_s));
        // With the letters dropped, "08abc12" leaves 0812, which is too short and does not begin
        // with 09. The refusal keeps the sheet open, so the number can be corrected in place.
        QTRY_VERIFY(
            withText(item(window, u"customerPhone"_s), "QQuickLabel", u"Phonenumber must be in 09######## format!"_s));
        QVERIFY(save(window, u"add-customer-refused"_s));
        type(window, item(window, u"customerPhone"_s), u"0912121212"_s);
        type(window, item(window, u"customerAddress"_s), u"Piazza"_s);
        click(window, item(window, u"submitCustomer"_s));
        QVERIFY(closed(sheet));
        QTRY_COMPARE(list->property("count").toInt(), 9);

        // Capitals find "Lemlem Tadesse", so the search ignores case.
        type(window, item(window, u"customerSearch"_s), u"LEMLEM"_s);
        QTRY_COMPARE(list->property("count").toInt(), 1);
        QQuickItem *row = nullptr;
        QTRY_VERIFY((row = item(window, u"customer-Lemlem Tadesse"_s)));
        // A piece from the middle of 0912121212: the search covers the number too, and not just
        // its beginning.
        type(window, item(window, u"customerSearch"_s), u"121212"_s);
        QTRY_COMPARE(list->property("count").toInt(), 1);

        // Neither adding nor finding the customer may dial; the link appears only after the call
        // action.
        QVERIFY(catcher.opened.isEmpty());
        row = item(window, u"customer-Lemlem Tadesse"_s);
        trigger(openActions(row, true, u"callCustomer"_s));
        QTRY_COMPARE(catcher.opened, (QList<QUrl>{QUrl(u"tel:0912121212"_s)}));
    }

    // Names, notes and addresses typed by any member reach every client: each shows as
    // typed, tags and all, and none makes a client fetch what it points at.
    void textFromOutsideShowsAsTyped()
    {
        // A web server of the test's own that records what it is asked for. Any text drawn as
        // markup would load its image from here and so leave a trace.
        FakeHttpServer imageHost;
        QVERIFY(imageHost.listen());
        imageHost.script({FakeHttpServer::raw(200, QByteArray())});
        const QString image = u"<img src=\"http://127.0.0.1:%1/x.png\">"_s.arg(imageHost.port());
        const QString name = u"<b>Bold</b> "_s + image;
        QTemporaryDir documents;
        auto client = signedIn(documents, u"head@demo.example"_s, server().demoHeadPassword(), u"/customers"_s);
        QVERIFY(client);
        QQuickWindow *window = client->window();
        // Created through the service and not through a sheet, since only the way the name is
        // shown matters here.
        QVERIFY(QCoro::waitFor(client->items().createItem(u"Tea "_s + image, std::nullopt)));

        click(window, item(window, u"addCustomer"_s));
        QObject *sheet = window->findChild<QObject *>(u"addCustomerSheet"_s);
        QVERIFY(risen(window, sheet));
        type(window, item(window, u"customerName"_s), name);
        type(window, item(window, u"customerPhone"_s), u"0913131313"_s);
        type(window, item(window, u"customerAddress"_s), u"<i>Piazza</i> "_s + image);
        type(window, item(window, u"customerNote"_s), u"<u>Note</u> "_s + image);
        click(window, item(window, u"submitCustomer"_s));
        QVERIFY(closed(sheet));
        QQuickItem *row = nullptr;
        // The object name carries the customer's name as typed, tags included, so the lookup needs
        // the very same string.
        QTRY_VERIFY((row = item(window, u"customer-"_s + name)));
        click(window, row);
        QObject *details = window->findChild<QObject *>(u"customerDetailsSheet"_s);
        QVERIFY(risen(window, details));
        QVERIFY(save(window, u"customer-named-with-tags"_s));
        // An empty list means that each visible text holding a tag is drawn as plain text, on the
        // page behind the sheet as well as in it.
        QCOMPARE(markupDrawn(window->contentItem()), QStringList());
        QTest::keyClick(window, Qt::Key_Escape); // a sheet opened with the mouse closes with Escape
        QVERIFY(closed(details));

        QVERIFY(openPage(*client, u"/items"_s, u"itemsPage"_s));
        // The list runs by name: the item is near its end.
        QTRY_VERIFY_WITH_TIMEOUT(item(window, u"itemList"_s)->property("count").toInt() > 10, 10000);
        // A list builds only the rows near its view, so the item has no row to be found until the
        // list is scrolled to it.
        QMetaObject::invokeMethod(item(window, u"itemList"_s), "positionViewAtEnd");
        QTRY_VERIFY_WITH_TIMEOUT(item(window, u"item-Tea "_s + image), 10000);
        QCOMPARE(markupDrawn(window->contentItem()), QStringList());
        // The page's own picture loader takes a sentinel from the same host: an image the
        // page had asked for before it would have been requested by then.
        QQmlComponent sentinel(qmlEngine(item(window, u"itemsPage"_s)));
        // Created in the page's own engine, so it goes through the same loader. Without the cache
        // turned off a picture already in memory could be shown with no request at all.
        sentinel.setData("import QtQuick\nImage { cache: false }", QUrl());
        std::unique_ptr<QObject> picture(sentinel.createWithInitialProperties(
            {{u"source"_s, QUrl(u"http://127.0.0.1:%1%2"_s.arg(imageHost.port())
                                    .arg(QLatin1StringView(FakeHttpServer::sentinelPicture)))},
             {u"parent"_s, QVariant::fromValue(window->contentItem())}}));
        QVERIFY2(picture, qPrintable(sentinel.errorString()));
        QTRY_COMPARE_WITH_TIMEOUT(picture->property("status").toInt(), 1 /* Image.Ready */, 20000);
        // Shows that the host can be reached and that the loader has done its work. Without this,
        // the count of zero below could also mean that no request ever got through.
        QCOMPARE(imageHost.sentinelsTaken(), 1);
        QCOMPARE(imageHost.requests().size(), 0);
    }

    // Signs in as the employee and visits the three pages. The add buttons exist but must be
    // hidden, rows of others must offer no actions, and the list of expenses must be empty.
    void employeeSeesNoAddButtonsAndNoActionsOnOthers()
    {
        const QString password = server().mailedPassword(u"employee@demo.example"_s);
        QVERIFY(!password.isEmpty());
        // A colleague in her shop, made by the head, so that the list has somebody else's row.
        ApiProbe probe(server().baseUrl());
        const QString token = headToken();
        // The store's id is looked up by name and not assumed. It stays 0 when the store is
        // missing, which the check below turns into a failure.
        qint64 riverside = 0;
        for (const QJsonValue &store : probe.call("GET", u"/stores"_s, {}, token).data.toArray()) {
            if (store[u"name"_s].toString() == u"Riverside Shop"_s)
                riverside = store[u"id"_s].toInteger();
        }
        QVERIFY(riverside > 0);
        // Made through the server's interface because the client in this test belongs to an
        // employee. 201 is HTTP's status for something created.
        QCOMPARE(probe
                     .call("POST", u"/admins"_s,
                           {{u"first_name"_s, u"Yonas"_s},
                            {u"last_name"_s, u"Girma"_s},
                            {u"email"_s, u"yonas@demo.example"_s},
                            {u"role"_s, u"Manager"_s},
                            {u"store_id"_s, riverside}},
                           token)
                     .status,
                 201);
        QTemporaryDir documents;
        auto client = signedIn(documents, u"employee@demo.example"_s, password, u"/admins"_s);
        QVERIFY(client);
        QQuickWindow *window = client->window();
        QQuickItem *list = nullptr;
        QTRY_VERIFY((list = item(window, u"adminList"_s)));
        // Waiting for the colleague makes sure that the loop below has somebody else's row to
        // check.
        QTRY_VERIFY(item(window, u"admin-Yonas Girma"_s));
        QVERIFY(!item(window, u"addAdmin"_s)->isVisible());
        for (int row = 0; row < list->property("count").toInt(); ++row) {
            QQuickItem *delegate = nullptr;
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, delegate), Q_ARG(int, row));
            QVERIFY(delegate);
            // Two separate checks: the row says that it cannot be acted on, and its swipe is
            // switched off, so no gesture can uncover the actions either.
            QVERIFY(!delegate->property("canAct").toBool());
            QVERIFY(!delegate->property("swipe").value<QObject *>()->property("enabled").toBool());
        }

        client->router().go(u"/customers"_s);
        QTRY_VERIFY((list = item(window, u"customerList"_s)));
        QTRY_VERIFY(list->property("count").toInt() >= 8);
        QVERIFY(!item(window, u"addCustomer"_s)->isVisible());
        QQuickItem *first = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, first), Q_ARG(int, 0));
        QVERIFY(first);
        QVERIFY(!first->property("canAct").toBool()); // the head registered every demo customer

        client->router().go(u"/expenses"_s);
        QTRY_VERIFY(item(window, u"expensesPage"_s));
        QVERIFY(!item(window, u"addExpense"_s)->isVisible());
        QTRY_VERIFY(expenseList(window, 0));
        // Checked once the list itself exists, so the zero is the count of a real list and not of
        // a missing one.
        QCOMPARE(expenseList(window, 0)->property("count").toInt(), 0); // employees see no expenses
    }

    void screensAtEachWidthAndTheme_data() { addScreenRows(); }

    // Visits each page and its sheets and saves a picture of every state. The tag at the end of
    // each name keeps the pictures of the different widths and themes apart.
    void screensAtEachWidthAndTheme()
    {
        QFETCH(int, width);
        QFETCH(ThemeModes, mode);
        const QString tag = screenTag();
        QTemporaryDir documents;
        auto client = signedIn(documents, u"head@demo.example"_s, server().demoHeadPassword(), u"/admins"_s, width);
        QVERIFY(client);
        QQuickWindow *window = client->window();
        QVERIFY(showAt(*client, width, mode));

        QTRY_VERIFY(item(window, u"admin-Sara Bekele"_s));
        QVERIFY(settle(window));
        QVERIFY(save(window, u"admins-"_s + tag));
        QVERIFY(shoot(window, window->findChild<QObject *>(u"addAdminSheet"_s), u"add-admin-"_s + tag));
        QObject *storeSheet = window->findChild<QObject *>(u"addToStoreSheet"_s);
        // One sheet serves both directions: the second argument is false for adding to a store and
        // true for removing from one. Arguments of an untyped QML function have to be passed as
        // QVariant, or the call does not find it.
        QMetaObject::invokeMethod(storeSheet, "start", Q_ARG(QVariant, 2), Q_ARG(QVariant, false));
        QVERIFY(shoot(window, storeSheet, u"add-to-store-"_s + tag));
        QMetaObject::invokeMethod(storeSheet, "start", Q_ARG(QVariant, 1), Q_ARG(QVariant, true));
        QVERIFY(shoot(window, storeSheet, u"remove-from-store-empty-"_s + tag));
        QObject *roleSheet = window->findChild<QObject *>(u"changeRoleSheet"_s);
        QMetaObject::invokeMethod(roleSheet, "start", Q_ARG(QVariant, 2));
        QVERIFY(shoot(window, roleSheet, u"change-role-"_s + tag));
        QQuickItem *row = item(window, u"admin-Sara Bekele"_s);
        QVERIFY(openActions(row, true, u"addToStore"_s));
        QVERIFY(save(window, u"admins-leading-actions-"_s + tag));
        QObject *confirm = window->findChild<QObject *>(u"confirmDeleteAdmin"_s);
        // The question is opened here without the row's delete action, so its title is filled in
        // by hand. Nothing is deleted, and Sara Bekele is still there for the next run.
        confirm->setProperty("title", u"Sara Bekele Delete?"_s);
        QVERIFY(shoot(window, confirm, u"delete-admin-"_s + tag));

        client->router().go(u"/customers"_s);
        QTRY_VERIFY(item(window, u"customer-Meron Girma"_s) || item(window, u"customersPage"_s));
        QTRY_VERIFY(item(window, u"customerList"_s)->property("count").toInt() >= 8);
        QVERIFY(settle(window));
        QVERIFY(save(window, u"customers-"_s + tag));
        QVERIFY(shoot(window, window->findChild<QObject *>(u"addCustomerSheet"_s), u"add-customer-"_s + tag));
        QQuickItem *customers = item(window, u"customerList"_s);
        QQuickItem *firstCustomer = nullptr;
        QMetaObject::invokeMethod(customers, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, firstCustomer), Q_ARG(int, 0));
        QVERIFY(firstCustomer);
        click(window, firstCustomer);
        QObject *details = window->findChild<QObject *>(u"customerDetailsSheet"_s);
        QVERIFY(risen(window, details));
        QVERIFY(save(window, u"customer-details-"_s + tag));
        QMetaObject::invokeMethod(details, "close");
        QVERIFY(closed(details));
        QVERIFY(openActions(firstCustomer, false, u"updateCustomer"_s));
        QVERIFY(save(window, u"customers-actions-"_s + tag));
        // Takes the action from the row that was just slid open, which leads to the sheet for
        // editing this customer.
        trigger(visualChild(firstCustomer, u"updateCustomer"_s));
        QObject *edit = window->findChild<QObject *>(u"editCustomerSheet"_s);
        QVERIFY(risen(window, edit));
        QVERIFY(save(window, u"update-customer-"_s + tag));
        QMetaObject::invokeMethod(edit, "close");
        QVERIFY(closed(edit));

        client->router().go(u"/expenses"_s);
        QTRY_VERIFY(item(window, u"expensesPage"_s));
        QTRY_VERIFY(expenseList(window, 0) && expenseList(window, 0)->property("count").toInt() > 0);
        QVERIFY(settle(window));
        QVERIFY(save(window, u"expenses-daily-"_s + tag));
        for (const QString &period : {u"Monthly"_s, u"Yearly"_s}) {
            // Click, wait until the window stands still, then save, so that no picture shows a
            // view halfway through its change.
            click(window, item(window, u"periodTab-"_s + period));
            QVERIFY(still(window));
            QVERIFY(save(window, u"expenses-"_s + period.toLower() + u'-' + tag));
        }
        click(window, item(window, u"periodTab-Daily"_s));
        // A QPointer turns null when its object is destroyed. That is how the test sees further
        // down that the old list is gone and a new one is being built.
        const QPointer<QQuickItem> shownList = expenseList(window, 0);
        QVERIFY(shownList);
        QVERIFY(shoot(window, window->findChild<QObject *>(u"addExpenseSheet"_s), u"add-expense-"_s + tag));
        // A single expense's sheet with the start's date picker open over it.
        QObject *addSheet = window->findChild<QObject *>(u"addExpenseSheet"_s);
        QMetaObject::invokeMethod(addSheet, "startAdd");
        QVERIFY(risen(window, addSheet));
        // An expense that happens once has an end to fill in, and the visible end field below
        // confirms that the sheet has switched over.
        click(window, withText(contentOf(addSheet), "QQuickRadioButton", u"once"_s));
        QQuickItem *start = visualChild(contentOf(addSheet), u"expenseStart"_s);
        QVERIFY(start && visualChild(contentOf(addSheet), u"expenseEnd"_s)->isVisible());
        // Opened through the field's own method; the picker is a separate object that the field
        // holds in a property.
        QMetaObject::invokeMethod(start, "openPicker");
        QObject *picker = start->property("picker").value<QObject *>();
        QVERIFY(shown(picker));
        QVERIFY(save(window, u"add-expense-date-picker-"_s + tag));
        // Escape closes the picker alone; the sheet under it stays.
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(closed(picker));
        // The sheet must still be open, or Escape would have closed both at once.
        QVERIFY(addSheet->property("opened").toBool());
        QMetaObject::invokeMethod(addSheet, "close");
        QVERIFY(closed(addSheet));
        // Closing the add sheet starts every period view afresh: wait for the new list, and for
        // the answers it asked for, each of which builds its rows again (a row slid open before
        // the last of them would go with its swipe).
        QTRY_VERIFY(!shownList);
        QTRY_VERIFY(expenseList(window, 0) && expenseList(window, 0)->property("count").toInt() > 0);
        QVERIFY(quiet(*client));
        QQuickItem *firstExpense = nullptr;
        QMetaObject::invokeMethod(expenseList(window, 0), "itemAtIndex", Q_RETURN_ARG(QQuickItem *, firstExpense),
                                  Q_ARG(int, 0));
        // The row has to exist before it is slid open; the list returns null for a row that it has
        // not built.
        QVERIFY(firstExpense);
        QVERIFY(openActions(firstExpense, true, u"editExpense"_s));
        QVERIFY(save(window, u"expenses-actions-"_s + tag));
        trigger(visualChild(firstExpense, u"editExpense"_s));
        QObject *editExpense = window->findChild<QObject *>(u"editExpenseSheet"_s);
        QVERIFY(risen(window, editExpense));
        QVERIFY(save(window, u"edit-expense-"_s + tag));
        QMetaObject::invokeMethod(editExpense, "close");
        QVERIFY(closed(editExpense));
    }
    // The expense sheet and the Loans page in Amharic at each width and theme: none of their
    // texts is cut or runs past its place.
    void amharicAtEachWidthAndTheme_data() { addScreenRows(); }

    // Measures the texts on the page, in the sheet, in the date picker and on the Loans page, at
    // each width and theme. The narrow window is the hard case, since words in another language
    // can need more room than the English ones.
    void amharicAtEachWidthAndTheme()
    {
        QFETCH(int, width);
        QFETCH(ThemeModes, mode);
        const QString tag = screenTag();
        QTemporaryDir documents;
        auto client = signedIn(documents, u"head@demo.example"_s, server().demoHeadPassword(), u"/expenses"_s, width);
        QVERIFY(client);
        QQuickWindow *window = client->window();
        QVERIFY(showAt(*client, width, mode));
        client->language().choose(u"am"_s);
        // Puts English back however the test ends, because the other tests look for English texts.
        // It is declared after the client, so the client still exists when it runs.
        const auto english = qScopeGuard([&] { client->language().choose(u"en"_s); });
        QCOMPARE(client->language().code(), u"am"_s);

        QTRY_VERIFY(expenseList(window, 0) && expenseList(window, 0)->property("count").toInt() > 0);
        QVERIFY(settle(window));
        // Compared with an empty list and not just tested for emptiness, so a failure prints every
        // cut text with its two widths.
        QCOMPARE(cutTexts(item(window, u"expensesPage"_s)), QStringList());
        QVERIFY(save(window, u"am-expenses-"_s + tag));
        click(window, item(window, u"addExpense"_s));
        QObject *sheet = window->findChild<QObject *>(u"addExpenseSheet"_s);
        QVERIFY(risen(window, sheet));
        // A text's size is only reliable once the sheet has stopped moving, so the measuring waits
        // for that.
        QVERIFY(still(window));
        QCOMPARE(cutTexts(contentOf(sheet)), QStringList());
        QVERIFY(save(window, u"am-add-expense-"_s + tag));
        // The start's date picker, its names in Amharic, none of them cut.
        QQuickItem *start = visualChild(contentOf(sheet), u"expenseStart"_s);
        QVERIFY(start);
        QMetaObject::invokeMethod(start, "openPicker");
        QObject *picker = start->property("picker").value<QObject *>();
        QVERIFY(shown(picker));
        QVERIFY(picker->property("model").value<QObject *>()->property("title").toString().contains(u"ታህሳስ"_s) ||
                !picker->property("model").value<QObject *>()->property("title").toString().contains(u"December"_s));
        // The picker is its own popup, so its content is measured separately; it is not covered by
        // the check on the sheet.
        QCOMPARE(cutTexts(picker->property("contentItem").value<QQuickItem *>()), QStringList());
        QVERIFY(save(window, u"am-add-expense-date-picker-"_s + tag));
        QMetaObject::invokeMethod(picker, "close");
        QVERIFY(closed(picker));
        QMetaObject::invokeMethod(sheet, "close");
        QVERIFY(closed(sheet));

        client->router().go(u"/loans"_s);
        QQuickItem *loans = nullptr;
        QTRY_VERIFY((loans = item(window, u"loansPage"_s)));
        // Needs at least one loan, or the check would pass on an empty page without having
        // measured any row.
        QTRY_VERIFY(item(window, u"loansList"_s)->property("count").toInt() > 0);
        QVERIFY(settle(window));
        QVERIFY(still(window));
        QCOMPARE(cutTexts(loans), QStringList());
        QVERIFY(save(window, u"am-loans-"_s + tag));
    }
};

QTEST_MAIN(TestOrgPages)
#include "tst_orgpages.moc"
