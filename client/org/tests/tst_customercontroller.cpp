// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/org/customerform.h"
#include "client/org/customerlistmodel.h"
#include "client/org/tests/orgfixtures.h"
#include "client/shop/customercontroller.h"

#include <QAbstractItemModelTester>
#include <QDesktopServices>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace OrgFixtures;

namespace {
// Builds a customer in the shape the server sends. The address is the same for every row and the
// note is null, which the edit test below relies on when it expects an empty note field.
// registeredBy is the admin id that the rights tests compare with the signed-in user.
QJsonObject customer(qint64 id, const QString &name, const QString &phone, qint64 registeredBy)
{
    return {{u"id"_s, id},
            {u"name"_s, name},
            {u"phonenumber"_s, phone},
            {u"address"_s, u"Bole"_s},
            {u"note"_s, QJsonValue()},
            {u"registeredById"_s, registeredBy}};
}

// The rows are chosen to tell the cases apart. Customers 4 and 6 were registered by admin 1 and
// customer 5 by admin 3, so employee 3 may act on the middle row alone. One name is in small
// letters for the search, and "2233" occurs in the last phone number only. Tests compare names by
// position, so the order matters too.
const QJsonArray Customers{customer(4, u"Meron Girma"_s, u"0912345678"_s, 1),
                           customer(5, u"abebe kebede"_s, u"0987654321"_s, 3),
                           customer(6, u"Tigist"_s, u"0911223344"_s, 1)};
} // namespace

/// Stands in for the platform's telephone handler, so no test ever dials.
class TelephoneCatcher : public QObject
{
    Q_OBJECT
public:
    // Kept in the order of the calls, so a test can compare the whole list and notice an extra
    // opening as well as a missing one.
    QList<QUrl> opened;
public Q_SLOTS:
    // QDesktopServices finds this by the name given to setUrlHandler, through the meta-object. It
    // must therefore stay a slot taking a QUrl, and a new name has to be repeated in the string
    // passed there.
    void open(const QUrl &url) { opened.append(url); }
};

/// Customers against a scripted server: the list, the changes and their bodies, the
/// search, who may act on which row, the form's rules, and how a call is placed.
class TestCustomerController : public QObject
{
    Q_OBJECT

    struct Fixture : ClientHarness
    {
        // Both controllers work on the harness's own api and cache, so they meet the same scripted
        // server. Each test builds its own Fixture, which keeps requests, cache and session from
        // leaking into the next one.
        CustomerController customers{api, cache};
        SessionController session{api, cache, token};
    };

private Q_SLOTS:
    // Walks through one session and checks requests by their place in the server's log: the first
    // fetch is 0, the POST 1 and its reload 2, the PATCH 3 and its reload 4, the DELETE 5. A
    // request added in between shifts every later index.
    void fetchWritesTheCacheAndChangesFetchAgain()
    {
        Fixture f;
        f.server.script({dataAnswer(Customers)});
        QCOMPARE(QCoro::waitFor(f.customers.fetchCustomers(true))->size(), 3);
        // Polled, so the test does not depend on the cache write being finished by the time the
        // fetch returns.
        QTRY_COMPARE(QCoro::waitFor(f.cache.read(u"customers"_s)), QJsonValue(Customers));

        f.server.script({done(u"Customer 'Lemlem' added."_s), dataAnswer(Customers)});
        QVERIFY(QCoro::waitFor(f.customers.addCustomer(u"Lemlem"_s, u"0911000000"_s, QString(), u"Piazza"_s)));
        const auto &post = f.server.requests().at(1);
        QCOMPARE(post.method, "POST"_ba);
        QCOMPARE(post.target, "/api/customers"_ba);
        // The whole body is compared, so an additional key would fail too. The note was passed as
        // a null QString and is expected as an empty text, not as null and not left out.
        QCOMPARE(QJsonDocument::fromJson(post.body).object(), (QJsonObject{{u"name"_s, u"Lemlem"_s},
                                                                           {u"phonenumber"_s, u"0911000000"_s},
                                                                           {u"note"_s, u""_s},
                                                                           {u"address"_s, u"Piazza"_s}}));
        QCOMPARE(f.server.requests().at(2).target, "/api/customers"_ba);

        f.server.script({done(), dataAnswer(Customers)});
        QVERIFY(QCoro::waitFor(f.customers.updateCustomer(5, u"Abebe"_s, u"0987654321"_s, u"n"_s, u"a"_s)));
        QCOMPARE(f.server.requests().at(3).method, "PATCH"_ba);
        QCOMPARE(f.server.requests().at(3).target, "/api/customers/5"_ba);
        QVERIFY(QCoro::waitFor(f.customers.deleteCustomer(6)));
        QCOMPARE(f.server.requests().at(5).method, "DELETE"_ba);
        QCOMPARE(f.server.requests().at(5).target, "/api/customers/6"_ba);

        // Counted here rather than written as a number, because the delete above may have reloaded
        // the list as well.
        const qsizetype before = f.server.requests().size();
        f.server.script({refused(u"Only a head can add customers."_s)});
        QVERIFY(!QCoro::waitFor(f.customers.addCustomer(u"X"_s, u"0911000000"_s, {}, {})));
        QCOMPARE(f.server.requests().size(), before + 1); // no fetch after a refusal
        QCOMPARE(f.noticeTexts().last(), u"Only a head can add customers."_s);
    }

    void searchMatchesNameOrPhoneAnywhere_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::addRow("capitals find small letters") << u"ABEBE"_s << QStringList{u"abebe kebede"_s};
        QTest::addRow("inside the name") << u"irm"_s << QStringList{u"Meron Girma"_s};
        QTest::addRow("digits inside a phone number") << u"2233"_s << QStringList{u"Tigist"_s};
        QTest::addRow("digits in two numbers") << u"0912"_s << QStringList{u"Meron Girma"_s};
        QTest::addRow("nothing") << u"zz"_s << QStringList{};
    }

    // Calls the static filter directly, without a model or a server. Comparing the lists checks
    // the order of the matches along with their number, and the expected names keep the spelling
    // of the customer, not that of the search text.
    void searchMatchesNameOrPhoneAnywhere()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        QList<Customer> all;
        for (const QJsonValue &value : Customers)
            all.append(Customer::fromJson(value.toObject()));
        QStringList found;
        for (const Customer &match : CustomerListModel::matching(all, text))
            found << *match.name;
        QCOMPARE(found, names);
    }

    // Follows the page from empty to loaded, searched, refreshed and cleared. The search narrows
    // what is already loaded, while a fetch by the controller reaches the model without a second
    // open().
    void pageShowsTheListAfterItsFetchAndEveryListAfterThat()
    {
        Fixture f;
        CustomerListModel model;
        // Attached while the model is still empty, so it sees each later change and fails the test
        // if the signals and the row count disagree.
        QAbstractItemModelTester tester(&model);
        model.setCustomers(&f.customers);
        model.setSession(&f.session);
        signIn(f, f.session, admin(1, u"Hana"_s, u"Head"_s));
        QVERIFY(model.canAdd());

        f.server.script({dataAnswer(Customers)});
        // Having a controller and a signed-in user is not enough to fill the list; rows appear
        // after open().
        QCOMPARE(model.count(), 0);
        model.open();
        QTRY_COMPARE(model.count(), 3);
        QVERIFY(f.notices.notices.isEmpty()); // the opening fetch is silent

        model.setSearch(u"tig"_s);
        QCOMPARE(model.count(), 1);
        QCOMPARE(model.index(0).data(CustomerListModel::NameRole).toString(), u"Tigist"_s);

        // A refresh shows every customer again, though the search text stays.
        QVERIFY(QCoro::waitFor(f.customers.fetchCustomers()));
        QCOMPARE(model.count(), 3);
        QCOMPARE(model.search(), u"tig"_s);
        model.setSearch(QString());
        QCOMPARE(model.count(), 3);
        // The two texts quote the name differently: backquotes in the question, single quotes in
        // the title.
        QCOMPARE(model.deleteQuestion(0), u"Delete `Meron Girma`"_s);
        QCOMPARE(model.updateTitle(0), u"Update Customer 'Meron Girma'"_s);
    }

    void anUnreadableAnswerLeavesTheCachedCustomers_data()
    {
        QTest::addColumn<QJsonValue>("data");
        // One bad element spoils the whole answer. The first customer here is valid, yet the fetch
        // must fail and not keep a list of one.
        QTest::addRow("a customer is not an object") << QJsonValue(QJsonArray{Customers.at(0), 7});
        QTest::addRow("no list") << QJsonValue(QJsonObject{{u"id"_s, 4}});
    }

    void anUnreadableAnswerLeavesTheCachedCustomers()
    {
        QFETCH(QJsonValue, data);
        Fixture f;
        QVERIFY(f.ready());
        // Written straight into the cache, so there is a good value that a failed fetch could
        // damage.
        QCoro::waitFor(f.cache.write(u"customers"_s, Customers));
        f.server.script({dataAnswer(data)});
        QVERIFY(!QCoro::waitFor(f.customers.fetchCustomers(true)));
        QCOMPARE(QCoro::waitFor(f.cache.read(u"customers"_s)), QJsonValue(Customers));
    }

    // Loads the rows once and then changes the user. The rights have to follow the session without
    // the page being opened again.
    void whoMayActOnACustomer()
    {
        Fixture f;
        CustomerListModel model;
        model.setCustomers(&f.customers);
        model.setSession(&f.session);
        f.server.script({dataAnswer(Customers)});
        model.open();
        QTRY_COMPARE(model.count(), 3);
        // Asks the model afresh at each call, so each result reflects whoever is signed in at that
        // moment.
        const auto rights = [&model] {
            QList<bool> canAct;
            for (int row = 0; row < model.count(); ++row)
                canAct << model.index(row).data(CustomerListModel::CanActRole).toBool();
            return canAct;
        };
        QCOMPARE(rights(), (QList<bool>{false, false, false})); // signed out
        // Her id is 3, which matches registeredById of customer 5 in row 1 and of no other row.
        signIn(f, f.session, admin(3, u"Sara"_s, u"Employee"_s, 1));
        QCOMPARE(rights(), (QList<bool>{false, true, false})); // only whom she registered
        QVERIFY(!model.canAdd());
        signIn(f, f.session, admin(1, u"Hana"_s, u"Head"_s));
        QCOMPARE(rights(), (QList<bool>{true, true, true}));
    }

    void telephoneAddressOnlyForPhoneNumbers_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("address");
        QTest::addRow("local") << u"0912345678"_s << u"tel:0912345678"_s;
        QTest::addRow("international with separators") << u"+251 (91) 234-5678"_s << u"tel:+251912345678"_s;
        QTest::addRow("empty") << QString() << QString();
        // Six digits are too few and the sixteen of the next row too many, while ten and twelve
        // pass. The rows do not pin down the exact limits.
        QTest::addRow("too short") << u"091234"_s << QString();
        QTest::addRow("too long") << u"0912345678901234"_s << QString();
        QTest::addRow("letters") << u"09123abc78"_s << QString();
        QTest::addRow("a second scheme") << u"0912345678@evil.example"_s << QString();
        QTest::addRow("query and fragment") << u"0912345678?call=1#x"_s << QString();
        QTest::addRow("plus inside") << u"09+12345678"_s << QString();
        QTest::addRow("line break") << u"0912345678\n"_s << u"tel:0912345678"_s; // whitespace is dropped
        QTest::addRow("percent") << u"0912%2F345678"_s << QString();
    }

    void telephoneAddressOnlyForPhoneNumbers()
    {
        QFETCH(QString, number);
        QFETCH(QString, address);
        const QUrl url = CustomerListModel::telephoneAddress(number);
        // An empty expected address stands for an invalid QUrl, which is how a refused number is
        // reported.
        QCOMPARE(url.isValid(), !address.isEmpty());
        if (url.isValid()) {
            // Fully encoded, so the comparison sees the exact characters of the address and not a
            // form prettified for display.
            QCOMPARE(url.toString(QUrl::FullyEncoded), address);
            QCOMPARE(url.scheme(), u"tel"_s);
        }
    }

    void callOpensTheTelephoneHandlerOnlyForWhatMayBeCalled()
    {
        Fixture f;
        TelephoneCatcher catcher;
        QDesktopServices::setUrlHandler(u"tel"_s, &catcher, "open");
        // The handler is registered for the whole process. The guard also runs when a check
        // returns early, and being declared after the catcher it runs before the catcher is
        // destroyed, so no dangling receiver stays registered.
        const auto unregister = qScopeGuard([] { QDesktopServices::unsetUrlHandler(u"tel"_s); });
        CustomerListModel model;
        model.setCustomers(&f.customers);
        model.setSession(&f.session);
        signIn(f, f.session, admin(3, u"Sara"_s, u"Employee"_s, 1));
        // Each refusal has a single cause: row 0 has a good number but another registrar, row 2 is
        // hers but has a bad number. Only row 1 meets both conditions.
        f.server.script({dataAnswer(QJsonArray{customer(4, u"Meron"_s, u"0912345678"_s, 1),
                                               customer(5, u"Abebe"_s, u"0987654321"_s, 3),
                                               customer(6, u"Broken"_s, u"09;rm -rf"_s, 3)})});
        model.open();
        QTRY_COMPARE(model.count(), 3);
        QVERIFY(catcher.opened.isEmpty()); // nothing without the user's action
        QVERIFY(!model.call(0));           // not hers
        QVERIFY(model.call(1));
        QVERIFY(!model.call(2)); // not a phone number
        // A row past the end of the three must be refused quietly.
        QVERIFY(!model.call(7));
        QCOMPARE(catcher.opened, (QList<QUrl>{QUrl(u"tel:0987654321"_s)}));
    }

    void formRules_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("nameError");
        QTest::addColumn<QString>("phoneError");
        const QString badPhone = u"Phonenumber must be in 09######## format!"_s;
        QTest::addRow("valid") << u"Meron"_s << u"0912345678"_s << QString() << QString();
        QTest::addRow("starts with 08") << u"Meron"_s << u"0812345678"_s << QString() << badPhone;
        QTest::addRow("nine digits") << u"Meron"_s << u"091234567"_s << QString() << badPhone;
        QTest::addRow("empty phone") << u"Meron"_s << QString() << QString() << badPhone;
        // The name check asks for a text that is not empty; spaces alone satisfy it.
        QTest::addRow("blank name passes") << u"   "_s << u"0912345678"_s << QString() << QString();
        QTest::addRow("empty name") << QString() << u"0912345678"_s << u"Name required!"_s << QString();
    }

    void formRules()
    {
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(QString, nameError);
        QFETCH(QString, phoneError);
        Fixture f;
        CustomerForm form;
        form.setCustomers(&f.customers);
        form.startAdd();
        form.name()->setText(name);
        form.phonenumber()->setText(phone);
        // Scripted for every row, though a refused form leaves these answers unused.
        f.server.script({done(), dataAnswer(Customers)});
        QSignalSpy submitted(&form, &Form::submitted);
        form.submit();
        QCOMPARE(form.name()->error(), nameError);
        QCOMPARE(form.phonenumber()->error(), phoneError);
        // The errors above can be read as soon as submit() returns, but a valid form is still
        // sending then, so its signal is waited for. A refused form must not have sent anything;
        // nothing else in this test makes a request.
        if (nameError.isEmpty() && phoneError.isEmpty())
            QTRY_COMPARE(submitted.count(), 1);
        else
            QCOMPARE(f.server.requests().size(), 0);
    }

    void editFormStartsFromTheCustomerAndSaves()
    {
        Fixture f;
        f.server.script({dataAnswer(Customers)});
        // startEdit() is given just an id and takes the fields from the controller's list, so the
        // list has to be loaded first. This fetch is request 0, which makes the PATCH below
        // request 1.
        QVERIFY(QCoro::waitFor(f.customers.fetchCustomers()));
        CustomerForm form;
        form.setCustomers(&f.customers);
        form.startEdit(4);
        QVERIFY(form.editing());
        QCOMPARE(form.name()->text(), u"Meron Girma"_s);
        QCOMPARE(form.note()->text(), QString());
        form.note()->setText(u"Pays on Fridays"_s);
        QSignalSpy submitted(&form, &Form::submitted);
        f.server.script({done(), dataAnswer(Customers)});
        form.submit();
        QTRY_COMPARE(submitted.count(), 1);
        const auto &patch = f.server.requests().at(1);
        QCOMPARE(patch.target, "/api/customers/4"_ba);
        QCOMPARE(QJsonDocument::fromJson(patch.body).object().value(u"note"_s).toString(), u"Pays on Fridays"_s);
    }
};

// Needs the variant with a GUI application, because QDesktopServices belongs to Qt Gui.
QTEST_MAIN(TestCustomerController)
#include "tst_customercontroller.moc"
