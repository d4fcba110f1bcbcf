// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/credit/ledgermodel.h"
#include "client/credit/loansmodel.h"
#include "client/money/amountformat.h"
#include "client/sales/daydashboardmodel.h"
#include "client/sales/saleformmodel.h"
#include "tests/support/apiprobe.h"
#include "tests/support/pagedriver.h"

#include <QDesktopServices>
#include <QJsonArray>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

#undef QTRY_VERIFY
// Qt Test's own version gives up after five seconds. This one polls for up to 20 and stops as soon
// as the expression is true, so only failing runs take longer. The expression is evaluated again
// on each poll, which is why lookups are often written inside it.
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, 20000)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, 20000)

/// Stands in for the platform's telephone and message handlers, so no test ever dials.
class LinkCatcher : public QObject
{
    Q_OBJECT
public:
    // Kept in order of arrival: the test reads the call at index 0 and the message at index 1.
    QList<QUrl> opened;
public Q_SLOTS:
    // Registered by its name as a string, so a rename here has to be made in the setUrlHandler()
    // calls too; the compiler will not notice a mismatch.
    void open(const QUrl &url) { opened.append(url); }
};

/// Credit as a shop works it, against a real ovra-server with its demo organisation: the
/// employee sells on credit from the keyboard with part paid, the Loans page lists the customer
/// with what the server says they owe, a payment lowers it and the ledger shows both with the
/// balance after each; calling and messaging open the handlers with the customer's number.
class TestCreditPages : public QObject, public PageDriver
{
    Q_OBJECT

    static QQuickItem *input(QQuickItem *field)
    {
        // Focus sits on the text field inside the named item, not on the item itself, so focus
        // checks need this inner child. Only direct, visible children are considered.
        for (QQuickItem *child : field->childItems()) {
            if (child->inherits("QQuickTextField") && child->isVisible())
                return child;
        }
        return nullptr;
    }

    /// What the server says the customer owes, or -1 when they owe nothing.
    double owed(const QString &token, qint64 customerId)
    {
        // Asks the server directly and not the client's models. Inside QTRY_COMPARE every poll
        // sends a new request, so the wait ends once the server has recorded the change.
        ApiProbe probe(server().baseUrl());
        for (const QJsonValue &line : probe.call("GET", u"/credit"_s, {}, token).data.toArray()) {
            if (line[u"customer"_s][u"id"_s].toInteger() == customerId)
                return line[u"balance"_s].toDouble();
        }
        return -1;
    }

    // The id of the first customer with exactly this name, or -1 when there is none; the caller
    // rejects that with its check for an id above 0.
    qint64 customerNamed(const QString &token, const QString &name)
    {
        ApiProbe probe(server().baseUrl());
        for (const QJsonValue &customer : probe.call("GET", u"/customers"_s, {}, token).data.toArray()) {
            if (customer[u"name"_s].toString() == name)
                return customer[u"id"_s].toInteger();
        }
        return -1;
    }

private Q_SLOTS:
    // Runs once, so all tests of the class share one server, and what an earlier test records is
    // still there for the later ones.
    void initTestCase() { QVERIFY(startDemo(u"credit"_s)); }

    void init() { failOnQmlWarnings(); }

    // Follows one debt from the sale to a part payment. Every expected amount is relative to what
    // the customer owed beforehand: the sale adds 2 x 150 - 100 = 200, and the payment of 50
    // leaves 150 of it.
    void employeeSellsOnCreditAndTakesAPayment()
    {
        LinkCatcher catcher;
        QDesktopServices::setUrlHandler(u"tel"_s, &catcher, "open");
        QDesktopServices::setUrlHandler(u"sms"_s, &catcher, "open");
        // URL handlers are global to the process and the catcher lives on this stack. The guard
        // also runs when a failed check returns early, and before the catcher is destroyed, so no
        // handler is left pointing at a dead object.
        const auto unregister = qScopeGuard([] {
            QDesktopServices::unsetUrlHandler(u"tel"_s);
            QDesktopServices::unsetUrlHandler(u"sms"_s);
        });
        const QString email = u"employee@demo.example"_s;
        const QString password = server().mailedPassword(email);
        ApiProbe probe(server().baseUrl());
        const QString token = probe.login(email, password);
        const qint64 customerId = customerNamed(token, u"Meron Girma"_s);
        QVERIFY(customerId > 0);
        // owed() answers -1 for a customer without debt. Without the lower bound the expected
        // balance after the sale would be -1 + 200 = 199 instead of 200.
        const double before = std::max(0.0, owed(token, customerId));

        // Declared before the client so that the folder is removed only after the client is
        // destroyed.
        QTemporaryDir documents;
        auto client = signedInClient(documents, email, password);
        QVERIFY(client);
        QVERIFY(QCoro::waitFor(client->inventory().fetchInventory(true)));
        client->settings().setOnline(true);
        QQuickWindow *window = client->window();
        window->resize(420, 860);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        client->router().go(u"/sales"_s);
        QTRY_VERIFY(item(window, u"saleForm"_s));
        auto *form = item(window, u"saleForm"_s)->findChild<SaleFormModel *>();
        QVERIFY(form);
        // Typed keys go to whichever item has the focus, so the form must have put it on the name
        // field before the first key is sent.
        QTRY_VERIFY(input(item(window, u"saleName"_s))->hasActiveFocus());
        QTRY_VERIFY(!form->stockRows().isEmpty());
        // The sale takes two pieces, so the row needs a quantity of at least 2 and an item with a
        // name. The optional fields are tested before they are read, and later lines rely on that.
        std::optional<Inventory> row;
        for (const Inventory &candidate : form->stockRows()) {
            if (candidate.quantity && candidate.quantity->toDouble() >= 2 && candidate.item && candidate.item->name) {
                row = candidate;
                break;
            }
        }
        QVERIFY(row);

        // Name, Enter, quantity, Enter, price; Tab past the cart and the note to "On credit",
        // Space; the picker: part of the name, Enter; what is paid now, Enter.
        typeKeys(window, row->item->name->toLower());
        // Enter takes the match, so the form has to have one first. The name is typed in lower
        // case, which also shows that the search ignores case.
        QTRY_VERIFY(form->hasSelection());
        QTest::keyClick(window, Qt::Key_Return);
        typeKeys(window, u"2"_s);
        QTest::keyClick(window, Qt::Key_Return);
        typeKeys(window, u"150"_s);
        QQuickItem *creditSwitch = item(window, u"saleCreditSwitch"_s);
        // Stops as soon as the switch has the focus and after four Tabs at the latest, so a broken
        // focus chain ends in the check below and not in an endless loop.
        for (int tab = 0; tab < 4 && !creditSwitch->hasActiveFocus(); ++tab)
            QTest::keyClick(window, Qt::Key_Tab);
        QTRY_VERIFY(creditSwitch->hasActiveFocus());
        QTest::keyClick(window, Qt::Key_Space);
        QObject *picker = nullptr;
        // The inner parentheses make the assignment the polled condition: the wait ends with the
        // sheet stored in the variable.
        QTRY_VERIFY((picker = settledSheet(window, u"customerPickerSheet"_s)));
        typeKeys(window, u"meron"_s);
        // Waits for the search to narrow the list to one row; an earlier Enter could pick another
        // customer.
        QTRY_COMPARE(item(window, u"customerPickerList"_s)->property("count").toInt(), 1);
        QTest::keyClick(window, Qt::Key_Return);
        QVERIFY(closed(picker));
        QTRY_COMPARE(form->creditLine(), u"Credit • Meron Girma"_s);
        QTRY_VERIFY(input(item(window, u"salePaid"_s))->hasActiveFocus());
        // Clears what the field starts with, so that the amount reads 100 and not 100 added to
        // older digits.
        QTest::keyClick(window, Qt::Key_Backspace);
        typeKeys(window, u"100"_s);
        // Two at 150 make 300; with 100 paid now, 200 is left on credit.
        QCOMPARE(form->creditOwedText(), u"Owes 200 BR of this sale"_s);
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_COMPARE(owed(token, customerId), before + 200);
        QTRY_VERIFY(!form->onCredit());

        // The Loans page lists her with what the server says she owes.
        client->router().push(u"/loans"_s);
        QQuickItem *loan = nullptr;
        QTRY_VERIFY((loan = item(window, u"loan-Meron Girma"_s)));
        QTRY_COMPARE(loan->property("balanceText").toString(), formatAmount(before + 200) + u" BR"_s);
        QVERIFY(settle(window));

        // Her ledger, from the keyboard: the search has it, Enter opens the marked row. The sale
        // is on top with the balance after it; a payment of 50 lowers it.
        typeKeys(window, u"meron"_s);
        QTRY_COMPARE(item(window, u"loansList"_s)->property("count").toInt(), 1);
        QTest::keyClick(window, Qt::Key_Return);
        QQuickItem *ledgerPage = nullptr;
        QTRY_VERIFY((ledgerPage = item(window, u"ledgerPage"_s)));
        auto *ledger = ledgerPage->findChild<LedgerModel *>();
        QVERIFY(ledger);
        QTRY_COMPARE(ledger->balanceText(), formatAmount(before + 200) + u" BR"_s);
        // The newest entry is at row 0. Once the payment is recorded it takes that place and the
        // sale moves to row 1.
        QCOMPARE(ledger->data(ledger->index(0), LedgerModel::KindRole).toString(), u"sale"_s);
        QCOMPARE(ledger->data(ledger->index(0), LedgerModel::BalanceAfterTextRole).toString(),
                 u"Balance "_s + formatAmount(before + 200) + u" BR"_s);
        QVERIFY(settle(window));
        click(window, item(window, u"recordPayment"_s));
        QObject *sheet = nullptr;
        QTRY_VERIFY((sheet = settledSheet(window, u"paymentSheet"_s)));
        typeKeys(window, u"50"_s);
        QTest::keyClick(window, Qt::Key_Tab);
        typeKeys(window, u"Cash at the counter"_s);
        click(window, item(window, u"paymentSubmit"_s));
        QVERIFY(closed(sheet));
        // The 200 from the sale less the payment of 50. The server is asked first, then the open
        // ledger has to show the same without being opened again.
        QTRY_COMPARE(owed(token, customerId), before + 150);
        QTRY_COMPARE(ledger->balanceText(), formatAmount(before + 150) + u" BR"_s);
        QCOMPARE(ledger->data(ledger->index(0), LedgerModel::KindRole).toString(), u"payment"_s);
        QCOMPARE(ledger->data(ledger->index(0), LedgerModel::BalanceAfterTextRole).toString(),
                 u"Balance "_s + formatAmount(before + 150) + u" BR"_s);
        QCOMPARE(ledger->data(ledger->index(1), LedgerModel::KindRole).toString(), u"sale"_s);

        click(window, item(window, u"callCustomer"_s));
        click(window, item(window, u"messageCustomer"_s));
        // Waits for both links before reading them by index; their order is the order of the two
        // clicks.
        QTRY_COMPARE(catcher.opened.size(), 2);
        QCOMPARE(catcher.opened.at(0).scheme(), u"tel"_s);
        QCOMPARE(catcher.opened.at(1).scheme(), u"sms"_s);
        // The message text travels percent-encoded in the link, so it is decoded before the
        // balance is looked for in it.
        QVERIFY(QUrlQuery(catcher.opened.at(1))
                    .queryItemValue(u"body"_s, QUrl::FullyDecoded)
                    .contains(formatAmount(before + 150) + u" BR"_s));

        // Back on the Loans page the list follows the payment.
        client->router().pop();
        QTRY_COMPARE(item(window, u"loan-Meron Girma"_s)->property("balanceText").toString(),
                     formatAmount(before + 150) + u" BR"_s);
    }

    // The sale form on credit with its picker, the Loans page, a ledger with its payment sheet
    // and the customer sheet, as the head sees them, at each width and theme.
    void screensAtEachWidthAndTheme_data() { addScreenRows(); }

    // Runs once for each width and theme. Values are set on the form's model instead of being
    // typed, since the keyboard road has its own test above.
    void screensAtEachWidthAndTheme()
    {
        QFETCH(int, width);
        QFETCH(ThemeModes, mode);
        const QString tag = screenTag();
        QTemporaryDir documents;
        auto client = signedInClient(documents);
        QVERIFY(client);
        QVERIFY(QCoro::waitFor(client->inventory().fetchInventory(true)));
        client->settings().setOnline(true);
        QQuickWindow *window = client->window();
        QVERIFY(showAt(*client, width, mode));
        client->stores().chooseStore(1);

        QVERIFY(openPage(*client, u"/sales"_s, u"saleForm"_s));
        auto *form = item(window, u"saleForm"_s)->findChild<SaleFormModel *>();
        QTRY_VERIFY(!form->stockRows().isEmpty());
        form->name()->setText(form->stockRows().constFirst().item->name.value_or(QString()));
        form->quantity()->setText(u"2"_s);
        form->price()->setText(u"150"_s);
        form->setOnCredit(true);
        QObject *picker = nullptr;
        QTRY_VERIFY((picker = settledSheet(window, u"customerPickerSheet"_s)));
        // The rows must be there for the picture, and for the Enter below, which picks a customer
        // without any search.
        QTRY_VERIFY(item(window, u"customerPickerList"_s)->property("count").toInt() > 0);
        QVERIFY(still(window));
        QVERIFY(save(window, u"credit-picker-"_s + tag));
        QTest::keyClick(window, Qt::Key_Return);
        QVERIFY(closed(picker));
        form->paid()->setText(u"100"_s);
        QVERIFY(still(window));
        QVERIFY(save(window, u"credit-sale-form-"_s + tag));
        // The sale is not submitted, so no run adds to the debts that the next pages show.
        form->setOnCredit(false);

        QVERIFY(openPage(*client, u"/loans"_s, u"loansPage"_s));
        QTRY_VERIFY(item(window, u"loansList"_s)->property("count").toInt() >= 2);
        QVERIFY(still(window));
        QVERIFY(save(window, u"credit-loans-"_s + tag));

        QQuickItem *first = nullptr;
        // The list is called by method name through the meta-object. It returns null for a row it
        // has not built, hence the check that follows.
        QMetaObject::invokeMethod(item(window, u"loansList"_s), "itemAtIndex", Q_RETURN_ARG(QQuickItem *, first),
                                  Q_ARG(int, 0));
        QVERIFY(first);
        click(window, first);
        QQuickItem *ledgerPage = nullptr;
        QTRY_VERIFY((ledgerPage = item(window, u"ledgerPage"_s)));
        QTRY_VERIFY(ledgerPage->findChild<LedgerModel *>()->count() > 0);
        QVERIFY(settle(window));
        QVERIFY(still(window));
        QVERIFY(save(window, u"credit-ledger-"_s + tag));
        click(window, item(window, u"recordPayment"_s));
        QObject *sheet = nullptr;
        QTRY_VERIFY((sheet = settledSheet(window, u"paymentSheet"_s)));
        typeKeys(window, u"50"_s);
        QVERIFY(still(window));
        QVERIFY(save(window, u"credit-payment-"_s + tag));
        // Leaves the sheet without submitting the typed 50, so the ledger looks the same to the
        // next run.
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(closed(sheet));

        QVERIFY(openPage(*client, u"/customers"_s, u"customersPage"_s));
        QQuickItem *customer = nullptr;
        QTRY_VERIFY((customer = visibleItem(window, u"customer-Selam Haile"_s)));
        QVERIFY(settle(window));
        click(window, customer);
        QObject *details = window->findChild<QObject *>(u"customerDetailsSheet"_s);
        QVERIFY(risen(window, details));
        QTRY_VERIFY(item(window, u"customerBalanceText"_s)->property("text").toString().startsWith(u"Owes "_s));
        QVERIFY(still(window));
        QVERIFY(save(window, u"credit-customer-sheet-"_s + tag));
    }
};

QTEST_MAIN(TestCreditPages)
#include "tst_creditpages.moc"
