// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/app/clientapp.h"
#include "client/assets/appfonts.h"
#include "client/money/amountformat.h"
#include "tests/support/apiprobe.h"
#include "tests/support/serverlauncher.h"

#include <QDesktopServices>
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

// The server and the client share a small, busy machine with other builds: every wait
// gets 20 seconds instead of five.
#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, 20000)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, 20000)

/// Stands in for the platform's telephone handler, so no test ever dials.
class TelephoneCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }
};

/// The "Admins", "Customers" and "Expenses" pages driven offscreen against a real
/// ovra-server with its demo organisation: the head manages a new account from creation
/// (its password arriving in the outbox) to deletion, records, changes, stops and deletes
/// expenses with the totals checked against the server's, and adds and finds a customer;
/// the employee sees no add buttons and no actions on others' rows. Each page and sheet
/// is saved at 420 and 1100 pixels wide, light and dark, under org/ in
/// $OVRA_TEST_ARTIFACTS (or the temporary folder). Any QML warning fails.
class TestOrgPages : public QObject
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

    /// A client signed in as `email`, showing `location`.
    std::unique_ptr<ClientApp> signedIn(const QTemporaryDir &documents, const QString &email, const QString &password,
                                        const QString &location, int width = 420)
    {
        auto client = startClient(documents);
        if (!client)
            return nullptr;
        QQuickWindow *window = client->window();
        window->resize(width, 860);
        if (!QTest::qWaitForWindowExposed(window) || !QCoro::waitFor(client->session().login(email, password)) ||
            !QCoro::waitFor(client->stores().refresh(true)))
            return nullptr;
        client->router().go(location);
        if (!QTest::qWaitFor([&] { return item(window, u"appShell"_s) != nullptr; }) || !settle(window))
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

    /// The first visible item of this class whose `text` reads `text`.
    static QQuickItem *withText(QQuickItem *parent, const char *className, const QString &text)
    {
        for (QQuickItem *child : parent->childItems()) {
            if (child->isVisible() && child->inherits(className) && child->property("text").toString() == text)
                return child;
            if (QQuickItem *found = withText(child, className, text))
                return found;
        }
        return nullptr;
    }

    static QQuickItem *contentOf(QObject *popup)
    {
        return popup ? popup->property("contentItem").value<QQuickItem *>() : nullptr;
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
        QVERIFY(target);
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    }

    /// Runs a swipe action's button. Synthetic clicks on an opened swipe pane do not reach its
    /// buttons offscreen, so the test sends the button's own signal, as its click would.
    static void trigger(QQuickItem *button)
    {
        QVERIFY(button);
        QVERIFY(button->isVisible() && button->isEnabled());
        QMetaObject::invokeMethod(button, "clicked");
    }

    /// Types into the text field inside a form field, replacing what it held.
    static void type(QQuickWindow *window, QQuickItem *field, const QString &text)
    {
        QVERIFY(field);
        QQuickItem *input = nullptr;
        if (field->inherits("QQuickTextField") || field->inherits("QQuickTextArea"))
            input = field;
        for (QQuickItem *child : field->childItems()) {
            if ((child->inherits("QQuickTextField") || child->inherits("QQuickTextArea")) && child->isVisible())
                input = child;
        }
        QVERIFY(input);
        click(window, input);
        QTRY_VERIFY(input->hasActiveFocus());
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(window, Qt::Key_Delete);
        for (const QChar character : text)
            QTest::keyClick(window, character.toLatin1());
    }

    /// Picks the entry `text` of the drop-down inside a form field.
    static void choose(QQuickWindow *window, QQuickItem *field, const QString &text)
    {
        QVERIFY(field);
        QQuickItem *combo = nullptr;
        for (QQuickItem *child : field->childItems()) {
            if (child->inherits("QQuickComboBox"))
                combo = child;
        }
        QVERIFY(combo);
        click(window, combo);
        QObject *popup = combo->property("popup").value<QObject *>();
        if (!QTest::qWaitFor([&] { return popup && popup->property("opened").toBool(); }))
            window->grabWindow().save(QDir::temp().filePath(u"ovra-choose-failed.png"_s));
        QTRY_VERIFY(popup && popup->property("opened").toBool());
        QQuickItem *entry = nullptr;
        QTRY_VERIFY((entry = withText(contentOf(popup), "QQuickAbstractButton", text)));
        click(window, entry);
        QTRY_COMPARE(combo->property("displayText").toString(), text);
        QTRY_VERIFY(!popup->property("visible").toBool());
    }

    /// Opens the row's leading or trailing actions, as a swipe does.
    static QQuickItem *openActions(QQuickItem *row, bool leading, const QString &action)
    {
        QObject *swipe = row->property("swipe").value<QObject *>();
        if (swipe->property("position").toDouble() != 0) {
            QMetaObject::invokeMethod(swipe, "close");
            if (!QTest::qWaitFor([&] { return swipe->property("position").toDouble() == 0; }))
                return nullptr;
        }
        QMetaObject::invokeMethod(row, "openActions", Q_ARG(QVariant, leading));
        const double open = leading ? 1.0 : -1.0;
        if (!QTest::qWaitFor([&] { return swipe->property("position").toDouble() == open; }))
            return nullptr;
        return visualChild(row, action);
    }

    bool save(QQuickWindow *window, const QString &name)
    {
        const QString path = m_shots.filePath(name + u".png"_s);
        qInfo().noquote() << "screenshot:" << path;
        return window->grabWindow().save(path);
    }

    static bool risen(QQuickWindow *window, QObject *sheet)
    {
        return sheet && QTest::qWaitFor([&] {
                   return sheet->property("settled").toBool() &&
                          qFuzzyCompare(sheet->property("y").toDouble() + sheet->property("height").toDouble(),
                                        double(window->height()));
               });
    }

    static bool closed(QObject *popup)
    {
        return QTest::qWaitFor([&] { return !popup->property("visible").toBool(); }, 25000);
    }

    /// Opens a sheet or dialog, waits until it is in place, saves it, closes it.
    bool shoot(QQuickWindow *window, QObject *popup, const QString &name)
    {
        if (!popup)
            return false;
        QMetaObject::invokeMethod(popup, "open");
        const bool isSheet = popup->property("settled").isValid();
        if (isSheet ? !risen(window, popup) : !QTest::qWaitFor([&] { return popup->property("opened").toBool(); }))
            return false;
        const bool saved = save(window, name);
        QMetaObject::invokeMethod(popup, "close");
        return saved && closed(popup);
    }

    /// The visible list of expenses and its header.
    static QQuickItem *expenseList(QQuickWindow *window, int period)
    {
        QQuickItem *view = item(window, u"periodView-"_s + QString::number(period));
        return view ? visualChild(view, u"expenseList"_s) : nullptr;
    }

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
        auto *current = bar ? bar->property("currentItem").value<QQuickItem *>() : nullptr;
        return current ? current->objectName().mid(u"dateTab-"_s.size()) : QString();
    }

    /// The total of every expense the server lists for the date, written as the page writes it.
    QString serverTotal(const QString &token, int period, const QString &key)
    {
        static const QStringList paths{u"daily"_s, u"monthly"_s, u"yearly"_s};
        ApiProbe probe(m_server->baseUrl());
        const auto answer = probe.call("GET", u"/expenses/"_s + paths.at(period) + u'/' + key, {}, token);
        if (answer.status != 200)
            return u"status %1"_s.arg(answer.status);
        const QJsonObject groups = answer.data.toObject();
        QStringList keys = groups.keys();
        std::sort(keys.begin(), keys.end(),
                  [](const QString &a, const QString &b) { return a.toLongLong() < b.toLongLong(); });
        double total = 0;
        for (const QString &storeKey : keys) {
            for (const QJsonValue &expense : groups.value(storeKey).toArray())
                total += expense.toObject().value(u"amount"_s).toDouble();
        }
        return formatAmount(total);
    }

    QString headToken()
    {
        ApiProbe probe(m_server->baseUrl());
        return probe.login(u"head@demo.example"_s, m_server->demoHeadPassword());
    }

    void checkTotals(QQuickWindow *window, const QString &token, int periods = 3)
    {
        for (int period = 0; period < periods; ++period) {
            click(window,
                  item(window, u"periodTab-"_s + QStringList{u"Daily"_s, u"Monthly"_s, u"Yearly"_s}.at(period)));
            QTRY_VERIFY(!shownKey(window, period).isEmpty());
            const QString expected = serverTotal(token, period, shownKey(window, period));
            QTRY_COMPARE(shownTotal(window, period), expected);
        }
        click(window, item(window, u"periodTab-Daily"_s));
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
        m_shots.setPath(root + u"/org"_s);
        QVERIFY(m_shots.mkpath(u"."_s));
    }

    void init() { QTest::failOnWarning(QRegularExpression(u"\\.qml"_s)); }

    void headManagesAStaffAccountFromCreationToDeletion()
    {
        QTemporaryDir documents;
        auto client = signedIn(documents, u"head@demo.example"_s, m_server->demoHeadPassword(), u"/admins"_s);
        QVERIFY(client);
        QQuickWindow *window = client->window();
        QTRY_VERIFY(item(window, u"admin-Dawit Alemu"_s));
        QVERIFY(!item(window, u"admin-Hana Tesfaye"_s)); // never the signed-in head
        QVERIFY(item(window, u"addAdmin"_s)->isVisible());

        // A new employee; the server mails the password.
        click(window, item(window, u"addAdmin"_s));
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
        QCOMPARE(row->property("worksIn").toString(), u"Works in • Riverside Shop"_s);
        const QString password = m_server->mailedPassword(u"lidya@demo.example"_s);
        QVERIFY(!password.isEmpty());
        QVERIFY(!ApiProbe(m_server->baseUrl()).login(u"lidya@demo.example"_s, password).isEmpty());

        // Into Central Shop and out again.
        trigger(openActions(row, true, u"addToStore"_s));
        QObject *storeSheet = window->findChild<QObject *>(u"addToStoreSheet"_s);
        QVERIFY(risen(window, storeSheet));
        choose(window, item(window, u"candidateStore"_s), u"Central Shop"_s);
        click(window, item(window, u"submitAdminStore"_s));
        QVERIFY(closed(storeSheet));
        QTRY_VERIFY(item(window, u"admin-Lidya Haile"_s)->property("worksIn").toString().contains(u"Central Shop"_s));
        QVERIFY(item(window, u"admin-Lidya Haile"_s)->property("worksIn").toString().contains(u"Riverside Shop"_s));

        row = item(window, u"admin-Lidya Haile"_s);
        trigger(openActions(row, true, u"removeFromStore"_s));
        storeSheet = window->findChild<QObject *>(u"removeFromStoreSheet"_s);
        QVERIFY(risen(window, storeSheet));
        choose(window, item(window, u"candidateStore"_s), u"Central Shop"_s);
        click(window, item(window, u"submitAdminStore"_s));
        QVERIFY(closed(storeSheet));
        QTRY_COMPARE(item(window, u"admin-Lidya Haile"_s)->property("worksIn").toString(),
                     u"Works in • Riverside Shop"_s);

        // A manager now.
        row = item(window, u"admin-Lidya Haile"_s);
        trigger(openActions(row, false, u"changeRole"_s));
        QObject *roleSheet = window->findChild<QObject *>(u"changeRoleSheet"_s);
        QVERIFY(risen(window, roleSheet));
        QCOMPARE(item(window, u"currentRole"_s)->property("text").toString(), u"EMPLOYEE"_s);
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
        QTest::qWait(200);
        QVERIFY(item(window, u"admin-Lidya Haile"_s));

        row = item(window, u"admin-Lidya Haile"_s);
        trigger(openActions(row, false, u"deleteAdmin"_s));
        QTRY_VERIFY(confirm->property("opened").toBool());
        click(window, withText(window->contentItem(), "QQuickButton", u"Confirm"_s));
        QTRY_VERIFY_WITH_TIMEOUT(!item(window, u"admin-Lidya Haile"_s), 10000);
        QVERIFY(ApiProbe(m_server->baseUrl()).login(u"lidya@demo.example"_s, password).isEmpty());
    }

    void headRecordsExpensesAndTheTotalsMatchTheServer()
    {
        QTemporaryDir documents;
        auto client = signedIn(documents, u"head@demo.example"_s, m_server->demoHeadPassword(), u"/expenses"_s);
        QVERIFY(client);
        QQuickWindow *window = client->window();
        QTRY_VERIFY(item(window, u"expensesPage"_s));
        const QString token = headToken();
        QVERIFY(!token.isEmpty());
        QTRY_VERIFY(expenseList(window, 0));
        QTRY_COMPARE(visualChild(item(window, u"periodView-0"_s), u"expenseHeader"_s)->property("text").toString(),
                     u"All Stores"_s);
        checkTotals(window, token);

        // A single repair and a recurring cleaning, both in Central Shop today.
        const auto add = [&](const QString &reason, const QString &amount, const QString &repetition) {
            click(window, item(window, u"addExpense"_s));
            QObject *sheet = window->findChild<QObject *>(u"addExpenseSheet"_s);
            QVERIFY(risen(window, sheet));
            type(window, visualChild(contentOf(sheet), u"expenseReason"_s), reason);
            type(window, visualChild(contentOf(sheet), u"expenseAmount"_s), amount);
            choose(window, visualChild(contentOf(sheet), u"expenseStore"_s), u"Central Shop"_s);
            click(window, withText(contentOf(sheet), "QQuickRadioButton", u"Daily"_s));
            click(window, withText(contentOf(sheet), "QQuickRadioButton", repetition));
            click(window, visualChild(contentOf(sheet), u"submitExpense"_s));
            QVERIFY(closed(sheet));
        };
        add(u"Door repair"_s, u"1234.5"_s, u"once"_s);
        add(u"Floor cleaning"_s, u"150"_s, u"recurring"_s);
        QQuickItem *repair = nullptr;
        QTRY_VERIFY((repair = visualChild(expenseList(window, 0), u"expense-Door repair"_s)));
        QVERIFY(repair->property("actionable").toBool());
        QVERIFY(!repair->property("canStop").toBool()); // a single expense has its end already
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
        QTRY_COMPARE(visualChild(expenseList(window, 0), u"expense-Door repair"_s)->property("amountText").toString(),
                     u"2,000"_s);
        checkTotals(window, token); // every period asks again for its date when it comes back into view

        QQuickItem *cleaning = visualChild(expenseList(window, 0), u"expense-Floor cleaning"_s);
        QVERIFY(cleaning && cleaning->property("canStop").toBool());

        // Both deleted, without a question.
        for (const QString &reason : {u"Door repair"_s, u"Floor cleaning"_s}) {
            QQuickItem *found = visualChild(expenseList(window, 0), u"expense-"_s + reason);
            QVERIFY(found);
            trigger(openActions(found, false, u"deleteExpense"_s));
            QTRY_VERIFY(!visualChild(expenseList(window, 0), u"expense-"_s + reason));
        }
        checkTotals(window, token);

        // Choosing a store shows its own total without asking again.
        client->stores().chooseStore(1);
        QTRY_COMPARE(visualChild(item(window, u"periodView-0"_s), u"expenseHeader"_s)->property("text").toString(),
                     u"Central Shop"_s);
    }

    void headAddsAFindsAndCallsACustomer()
    {
        TelephoneCatcher catcher;
        QDesktopServices::setUrlHandler(u"tel"_s, &catcher, "open");
        const auto unregister = qScopeGuard([] { QDesktopServices::unsetUrlHandler(u"tel"_s); });
        QTemporaryDir documents;
        auto client = signedIn(documents, u"head@demo.example"_s, m_server->demoHeadPassword(), u"/customers"_s);
        QVERIFY(client);
        QQuickWindow *window = client->window();
        QQuickItem *list = nullptr;
        QTRY_VERIFY((list = item(window, u"customerList"_s)));
        QTRY_COMPARE(list->property("count").toInt(), 8);

        click(window, item(window, u"addCustomer"_s));
        QObject *sheet = window->findChild<QObject *>(u"addCustomerSheet"_s);
        QVERIFY(risen(window, sheet));
        type(window, item(window, u"customerName"_s), u"Lemlem Tadesse"_s);
        type(window, item(window, u"customerPhone"_s), u"08abc12"_s); // letters never get in
        click(window, item(window, u"submitCustomer"_s));
        QTRY_VERIFY(
            withText(item(window, u"customerPhone"_s), "QQuickLabel", u"Phonenumber must be in 09######## format!"_s));
        QVERIFY(save(window, u"add-customer-refused"_s));
        type(window, item(window, u"customerPhone"_s), u"0912121212"_s);
        type(window, item(window, u"customerAddress"_s), u"Piazza"_s);
        click(window, item(window, u"submitCustomer"_s));
        QVERIFY(closed(sheet));
        QTRY_COMPARE(list->property("count").toInt(), 9);

        type(window, item(window, u"customerSearch"_s), u"LEMLEM"_s);
        QTRY_COMPARE(list->property("count").toInt(), 1);
        QQuickItem *row = nullptr;
        QTRY_VERIFY((row = item(window, u"customer-Lemlem Tadesse"_s)));
        type(window, item(window, u"customerSearch"_s), u"121212"_s);
        QTRY_COMPARE(list->property("count").toInt(), 1);

        QVERIFY(catcher.opened.isEmpty());
        row = item(window, u"customer-Lemlem Tadesse"_s);
        trigger(openActions(row, true, u"callCustomer"_s));
        QTRY_COMPARE(catcher.opened, (QList<QUrl>{QUrl(u"tel:0912121212"_s)}));
    }

    void employeeSeesNoAddButtonsAndNoActionsOnOthers()
    {
        const QString password = m_server->mailedPassword(u"employee@demo.example"_s);
        QVERIFY(!password.isEmpty());
        // A colleague in her shop, made by the head, so that the list has somebody else's row.
        ApiProbe probe(m_server->baseUrl());
        const QString token = headToken();
        qint64 riverside = 0;
        for (const QJsonValue &store : probe.call("GET", u"/stores"_s, {}, token).data.toArray()) {
            if (store[u"name"_s].toString() == u"Riverside Shop"_s)
                riverside = store[u"id"_s].toInteger();
        }
        QVERIFY(riverside > 0);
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
        QTRY_VERIFY(item(window, u"admin-Yonas Girma"_s));
        QVERIFY(!item(window, u"addAdmin"_s)->isVisible());
        for (int row = 0; row < list->property("count").toInt(); ++row) {
            QQuickItem *delegate = nullptr;
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, delegate), Q_ARG(int, row));
            QVERIFY(delegate);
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
        QCOMPARE(expenseList(window, 0)->property("count").toInt(), 0); // employees see no expenses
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
        auto client = signedIn(documents, u"head@demo.example"_s, m_server->demoHeadPassword(), u"/admins"_s, width);
        QVERIFY(client);
        QQuickWindow *window = client->window();
        QCoro::waitFor(client->settings().setThemeMode(mode));
        QTRY_COMPARE(window->grabWindow().pixelColor(width - 3, 300), client->theme().surface());

        QTRY_VERIFY(item(window, u"admin-Sara Bekele"_s));
        QVERIFY(settle(window));
        QVERIFY(save(window, u"admins-"_s + tag));
        QVERIFY(shoot(window, window->findChild<QObject *>(u"addAdminSheet"_s), u"add-admin-"_s + tag));
        QObject *storeSheet = window->findChild<QObject *>(u"addToStoreSheet"_s);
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
            click(window, item(window, u"periodTab-"_s + period));
            QTest::qWait(300);
            QVERIFY(save(window, u"expenses-"_s + period.toLower() + u'-' + tag));
        }
        click(window, item(window, u"periodTab-Daily"_s));
        QVERIFY(shoot(window, window->findChild<QObject *>(u"addExpenseSheet"_s), u"add-expense-"_s + tag));
        // Closing the add sheet starts every period view afresh: wait for the new list.
        QTest::qWait(500);
        QTRY_VERIFY(expenseList(window, 0) && expenseList(window, 0)->property("count").toInt() > 0);
        QQuickItem *firstExpense = nullptr;
        QMetaObject::invokeMethod(expenseList(window, 0), "itemAtIndex", Q_RETURN_ARG(QQuickItem *, firstExpense),
                                  Q_ARG(int, 0));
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
};

QTEST_MAIN(TestOrgPages)
#include "tst_orgpages.moc"
