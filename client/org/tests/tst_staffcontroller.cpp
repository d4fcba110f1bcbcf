// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/org/adminform.h"
#include "client/org/adminstoreform.h"
#include "client/org/roleform.h"
#include "client/org/staffcontroller.h"
#include "client/org/staffmodel.h"
#include "client/org/tests/orgfixtures.h"
#include "client/shop/storecontroller.h"

#include <QAbstractItemModelTester>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace OrgFixtures;

namespace {
// The head (1) signed in; a manager they made (2); a head they made (3); a head made by
// somebody else (4); an employee without e-mail in every store (5).
const QJsonArray ThreeStores{store(1, u"Central Shop"_s), store(2, u"Riverside Shop"_s),
                             store(3, u"Main Storage"_s, u"Storage"_s)};
// The registerer is null, so nobody created this head. Its id 1 is the registerer of accounts 2, 3
// and 5, and the rights expected in the page test depend on that match.
const QJsonObject Head = admin(1, u"Hana"_s, u"Head"_s, QJsonValue(), {}, u"head@demo.example"_s);
// The order counts: the page test compares rows by position, and the sheets look accounts up by
// these ids. Account 4 names registerer 9, an id that is not in the list.
const QJsonArray Staff{Head,
                       admin(2, u"Dawit"_s, u"Manager"_s, 1, {store(1, u"Central Shop"_s)}, u"manager@demo.example"_s),
                       admin(3, u"Mulu"_s, u"Head"_s, 1, {}, u"mulu@demo.example"_s),
                       admin(4, u"Abebe"_s, u"Head"_s, 9, {}, u"abebe@demo.example"_s),
                       admin(5, u"Sara"_s, u"Employee"_s, 1, ThreeStores)};
} // namespace

/// Staff accounts against a scripted server: the list and its cache, each change with its
/// path and body and the refetch after it, and what the "Admins" page and its sheets offer.
class TestStaffController : public QObject
{
    Q_OBJECT

    struct Fixture : ClientHarness
    {
        // The controllers are built on api, cache and token of the base struct, which is
        // constructed before these members and destroyed after them. Moving those objects into
        // this struct would mean declaring them above the controllers.
        StaffController staff{api, cache};
        StoreController stores{api, cache};
        SessionController session{api, cache, token};

        // Fills the staff list through a real fetch, so it uses up one scripted answer and adds
        // one request to the server's log. Tests that count requests later therefore start from
        // the current size, not from zero. A failing QVERIFY here leaves only this helper, and the
        // calling test goes on.
        void load()
        {
            server.script({dataAnswer(Staff)});
            QVERIFY(QCoro::waitFor(staff.fetchAdmins()).has_value());
        }
    };

private Q_SLOTS:
    void fetchCachesTheListAndTheCacheOpensIt()
    {
        Fixture f;
        f.load();
        QCOMPARE(f.staff.admins().value().size(), 5);
        // The comparison is retried, so the test does not depend on the cache write being finished
        // when the fetch returns.
        QTRY_COMPARE(QCoro::waitFor(f.cache.read(u"admins"_s)), QJsonValue(Staff));

        // A second harness that never fetches: its five accounts can only have come from the cache
        // entry written here, and the request count of zero confirms it.
        Fixture other;
        QCoro::waitFor(other.cache.write(u"admins"_s, Staff));
        QCoro::waitFor(other.staff.loadCachedAdmins());
        QCOMPARE(other.staff.admins().value().size(), 5);
        QCOMPARE(other.server.requests().size(), 0);

        // A failed fetch keeps what was there, and so does a list that cannot be read.
        f.server.script({refused()});
        QVERIFY(!QCoro::waitFor(f.staff.fetchAdmins()));
        QCOMPARE(f.staff.admins().value().size(), 5);
        // The expected warning has to be announced before the fetch that logs it. QtTest also
        // fails the test if the warning never comes, so this checks that the bad list is reported.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"the server's staff accounts cannot be read"_s));
        // One readable account and one plain string. The whole answer has to be rejected: keeping
        // the readable part would leave 1 account instead of 5.
        f.server.script({dataAnswer(QJsonArray{Head, u"Abebe"_s})});
        QVERIFY(!QCoro::waitFor(f.staff.fetchAdmins()));
        QCOMPARE(f.staff.admins().value().size(), 5);
        // The cache must be untouched as well, or the next start from it would open the rejected
        // list.
        QCOMPARE(QCoro::waitFor(f.cache.read(u"admins"_s)), QJsonValue(Staff));
    }

    void changesSendTheirRequestAndFetchAgain_data()
    {
        // The number selects a case in the run lambda of the test below, so a new row needs a
        // matching case there; an unknown number would fall into the delete branch.
        QTest::addColumn<int>("operation");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QJsonObject>("body");
        QTest::addRow("add") << 0 << "POST"_ba
                             << "/api/admins"_ba
                             << QJsonObject{{u"first_name"_s, u"Lidya"_s},
                                            {u"last_name"_s, u"Haile"_s},
                                            {u"email"_s, u"lidya@demo.example"_s},
                                            {u"role"_s, u"Employee"_s},
                                            {u"store_id"_s, 2}};
        QTest::addRow("change role") << 1 << "PATCH"_ba
                                     << "/api/admins/5/change-role"_ba << QJsonObject{{u"role"_s, u"Manager"_s}};
        // The path names the store first, while the call takes the account first: addToStore(2, 3)
        // must reach /api/stores/3/admins/2. Swapped arguments would show up here as
        // /api/stores/2/admins/3.
        QTest::addRow("add to store") << 2 << "POST"_ba
                                      << "/api/stores/3/admins/2"_ba << QJsonObject{};
        QTest::addRow("remove from store") << 3 << "DELETE"_ba
                                           << "/api/stores/1/admins/2"_ba << QJsonObject{};
        QTest::addRow("delete") << 4 << "DELETE"_ba
                                << "/api/admins/4"_ba << QJsonObject{};
    }

    void changesSendTheirRequestAndFetchAgain()
    {
        QFETCH(int, operation);
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, target);
        QFETCH(QJsonObject, body);
        // Kept as a lambda because the same change runs twice, once accepted and once refused. Its
        // return type is deduced, so the branches must all give the same type.
        const auto run = [operation](StaffController &staff) {
            switch (operation) {
            case 0:
                return QCoro::waitFor(
                    staff.addAdmin(u"Lidya"_s, u"Haile"_s, u"lidya@demo.example"_s, u"Employee"_s, qint64(2)));
            case 1:
                return QCoro::waitFor(staff.changeRole(5, u"Manager"_s));
            case 2:
                return QCoro::waitFor(staff.addToStore(2, 3));
            case 3:
                return QCoro::waitFor(staff.removeFromStore(2, 1));
            // Covers operation 4, the delete row, and gives every path through the switch a return
            // value.
            default:
                return QCoro::waitFor(staff.deleteAdmin(4));
            }
        };

        Fixture f;
        // The answers are used in order: the first for the change itself, the second for the
        // refetch that must follow it.
        f.server.script({done(), dataAnswer(Staff)});
        QVERIFY(run(f.staff));
        QCOMPARE(f.server.requests().size(), 2);
        const auto &sent = f.server.requests().at(0);
        QCOMPARE(sent.method, method);
        QCOMPARE(sent.target, target);
        // For the "add to store" row the expected object is empty, and an empty body parses to an
        // empty object too, so that row accepts either "{}" or no body.
        if (method != "DELETE")
            QCOMPARE(QJsonDocument::fromJson(sent.body).object(), body);
        QCOMPARE(f.server.requests().at(1).target, "/api/admins"_ba);
        QCOMPARE(f.staff.admins().value().size(), 5);

        // Refused: false, the server's notice, and nothing fetched.
        f.server.script({refused(u"Only a head can manage staff accounts."_s)});
        // Only one answer is scripted, because a refused change must not fetch again: the count
        // goes from 2 to 3, where a refetch would make it 4.
        QVERIFY(!run(f.staff));
        QCOMPARE(f.server.requests().size(), 3);
        QCOMPARE(f.noticeTexts().last(), u"Only a head can manage staff accounts."_s);
    }

    void addingWithoutRoleOrStoreSendsNulls()
    {
        Fixture f;
        f.server.script({done(), dataAnswer(Staff)});
        QVERIFY(QCoro::waitFor(f.staff.addAdmin(u"A"_s, u"B"_s, u"a@b.example"_s, std::nullopt, std::nullopt)));
        const QJsonObject body = QJsonDocument::fromJson(f.server.requests().at(0).body).object();
        // A key that is absent gives an undefined value, for which isNull() is false. The check
        // therefore requires the key to be sent with an explicit null, not merely left out.
        QVERIFY(body.value(u"role"_s).isNull());
        QVERIFY(body.value(u"store_id"_s).isNull());
    }

    // Who may act on whom: a head on every non-head and on the heads they created.
    void rightsFollowTheRoleAndWhoCreatedTheAccount_data()
    {
        QTest::addColumn<QString>("memberRole");
        QTest::addColumn<QString>("accountRole");
        // The acting member has id 1 in the test below, so registerer 1 means "created by this
        // member", 9 means somebody else, and null means nobody.
        QTest::addColumn<QJsonValue>("registererId");
        QTest::addColumn<bool>("mayAct");
        QTest::addRow("head on manager") << u"Head"_s << u"Manager"_s << QJsonValue(9) << true;
        QTest::addRow("head on employee") << u"Head"_s << u"Employee"_s << QJsonValue() << true;
        QTest::addRow("head on a head it created") << u"Head"_s << u"Head"_s << QJsonValue(1) << true;
        QTest::addRow("head on another's head") << u"Head"_s << u"Head"_s << QJsonValue(9) << false;
        QTest::addRow("head on a first head") << u"Head"_s << u"Head"_s << QJsonValue() << false;
        // The registerer matches the member here, yet the answer is no: having created an account
        // gives no rights to someone who is not a head.
        QTest::addRow("manager on employee") << u"Manager"_s << u"Employee"_s << QJsonValue(1) << false;
        QTest::addRow("employee on employee") << u"Employee"_s << u"Employee"_s << QJsonValue(1) << false;
    }

    void rightsFollowTheRoleAndWhoCreatedTheAccount()
    {
        QFETCH(QString, memberRole);
        QFETCH(QString, accountRole);
        QFETCH(QJsonValue, registererId);
        QFETCH(bool, mayAct);
        const Admin member = Admin::fromJson(admin(1, u"Me"_s, memberRole));
        const Admin account = Admin::fromJson(admin(7, u"Other"_s, accountRole, registererId));
        QCOMPARE(StaffModel::mayActOn(member, account), mayAct);
    }

    void pageListsOthersWithTheirLines()
    {
        Fixture f;
        StaffModel model;
        // The tester is attached while the model is still empty, so it checks the row signals of
        // each later change: the load, the sign-in and the change of member.
        QAbstractItemModelTester tester(&model);
        model.setStaff(&f.staff);
        model.setSession(&f.session);
        f.load();
        QCOMPARE(model.count(), 5); // signed out: everybody, no rights
        QVERIFY(!model.canAdd());

        // Nothing is fetched here; signing in alone has to drop the member's own row, taking the
        // count from 5 to 4, and recalculate the rights.
        signIn(f, f.session, Head);
        QVERIFY(model.canAdd());
        QCOMPARE(model.count(), 4); // never the signed-in head
        QStringList titles;
        QList<bool> canAct;
        for (int row = 0; row < model.count(); ++row) {
            titles << model.index(row).data(StaffModel::TitleRole).toString();
            canAct << model.index(row).data(StaffModel::CanActRole).toBool();
        }
        // The server's order is kept with account 1 left out, so row 0 is account 2 and row 3 is
        // account 5.
        QCOMPARE(titles, (QStringList{u"Dawit Alemu"_s, u"Mulu Alemu"_s, u"Abebe Alemu"_s, u"Sara Alemu"_s}));
        // Dawit is a manager and Sara an employee, so the head may act on both. Of the two other
        // heads, Mulu has registerer 1 and is allowed, while Abebe has registerer 9 and is not.
        QCOMPARE(canAct, (QList<bool>{true, true, false, true}));
        // 2024-09-11 is Meskerem 1, 2017; without an e-mail the phone number stands in.
        QCOMPARE(model.index(0).data(StaffModel::DetailRole).toString(),
                 u"Manager • manager@demo.example • Sep 01, 2017"_s);
        QCOMPARE(model.index(3).data(StaffModel::DetailRole).toString(), u"Employee • 0911000005 • Sep 01, 2017"_s);
        QCOMPARE(model.index(0).data(StaffModel::WorksInRole).toString(), u"Works in • Central Shop"_s);
        // Mulu is in no store, and the line is then empty instead of a "Works in" with nothing
        // after it.
        QCOMPARE(model.index(1).data(StaffModel::WorksInRole).toString(), QString());
        // The argument is a row, not an account id: row 3 is Sara, whereas account 3 is Mulu.
        QCOMPARE(model.deleteQuestion(3), u"Sara Alemu Delete?"_s);

        // An employee sees the same list, without rights or the add button.
        signIn(f, f.session, admin(5, u"Sara"_s, u"Employee"_s, 1));
        QVERIFY(!model.canAdd());
        for (int row = 0; row < model.count(); ++row)
            QVERIFY(!model.index(row).data(StaffModel::CanActRole).toBool());
        // The loop above would also pass with no rows at all, so the state is checked to show that
        // a list is really there.
        QCOMPARE(model.status()->state(), ListStatus::State::Shown);
    }

    // A list of the signed-in member alone leaves the page empty: it says so, and tells a
    // head how to add someone and anyone else who does.
    void anEmptyPageSaysWhy_data()
    {
        QTest::addColumn<bool>("head");
        QTest::addColumn<QString>("text");
        QTest::addRow("head") << true << u"No other staff accounts yet. Press \"+\" to add one."_s;
        QTest::addRow("employee") << false << u"No other staff accounts to show. The head adds them."_s;
    }

    void anEmptyPageSaysWhy()
    {
        QFETCH(bool, head);
        QFETCH(QString, text);
        Fixture f;
        // The same account is the whole list and the signed-in member, so one account is fetched
        // and no row remains.
        const QJsonObject alone = head ? Head : admin(5, u"Sara"_s, u"Employee"_s, 1);
        f.server.script({dataAnswer(QJsonArray{alone})});
        // Here the fetch comes before the model exists, so setStaff() has to take over a list that
        // is already loaded, not just wait for the next change.
        QVERIFY(QCoro::waitFor(f.staff.fetchAdmins()).has_value());
        StaffModel model;
        model.setStaff(&f.staff);
        model.setSession(&f.session);
        signIn(f, f.session, alone);
        QCOMPARE(model.count(), 0);
        QCOMPARE(model.status()->state(), ListStatus::State::Empty);
        QCOMPARE(model.status()->text(), text);
    }

    void storeSheetsOfferOnlyTheStoresThatChangeSomething()
    {
        Fixture f;
        f.load();
        f.server.script({dataAnswer(ThreeStores)});
        QVERIFY(QCoro::waitFor(f.stores.refresh()).has_value());
        AdminStoreForm form;
        form.setStaff(&f.staff);
        form.setStores(&f.stores);

        // The second argument selects the direction: false offers stores to add the account to,
        // true offers stores to remove it from. Three stores less Sara's three leaves nothing to
        // add.
        form.start(5, false); // in every store
        QVERIFY(!form.hasCandidates());
        QCOMPARE(form.emptyText(), u"Admin is already in all stores!"_s);
        QCOMPARE(form.heading(), u"Sara Alemu"_s);

        form.start(3, true); // in no store
        QVERIFY(!form.hasCandidates());
        QCOMPARE(form.emptyText(), u"Admin is not assigned to any store!"_s);

        form.start(2, false); // in Central Shop only
        QCOMPARE(form.candidates().size(), 2);
        QCOMPARE(form.candidates().at(0).toMap().value(u"text"_s).toString(), u"Riverside Shop"_s);
        // The same form is started again without being rebuilt, so the two candidates of the add
        // direction must give way to the single store Dawit works in.
        form.start(2, true);
        QCOMPARE(form.candidates().size(), 1);
        // The value is the store id as text, the same form in which the store field is filled in
        // below.
        QCOMPARE(form.candidates().at(0).toMap().value(u"value"_s).toString(), u"1"_s);

        // Removing needs a store chosen; then it sends and the sheet may close.
        QSignalSpy submitted(&form, &Form::submitted);
        // Also the index of the next request, since the log counts from zero. It is read after the
        // load and the store refresh, which have already added theirs.
        const qsizetype before = f.server.requests().size();
        // Even with a single candidate the field starts blank, so submitting at once is an error
        // and sends nothing.
        form.submit();
        QCOMPARE(form.store()->error(), u"required"_s);
        QCOMPARE(f.server.requests().size(), before);
        form.store()->setText(u"1"_s);
        f.server.script({done(), dataAnswer(Staff)});
        form.submit();
        // submit() starts the work without waiting for the answer, so the signal is awaited by
        // running the event loop.
        QTRY_COMPARE(submitted.count(), 1);
        QCOMPARE(f.server.requests().at(before).target, "/api/stores/1/admins/2"_ba);
    }

    void roleSheetOffersTheOtherRolesAndSendsNothingWithoutAChoice()
    {
        Fixture f;
        f.load();
        RoleForm form;
        form.setStaff(&f.staff);
        form.start(2);
        QCOMPARE(form.fromText(), u"MANAGER"_s);
        // The three roles without Manager, which the account already has; offering it would lead
        // to a change that changes nothing.
        QCOMPARE(form.options(), (QStringList{u"Head"_s, u"Employee"_s}));
        QCOMPARE(form.heading(), u"Dawit Alemu"_s);

        const qsizetype before = f.server.requests().size();
        form.submit();
        // Sending does not finish inside submit(), so an unchanged count read straight away would
        // prove little; quiet is therefore checked before the count.
        QVERIFY(f.quiet());
        QCOMPARE(f.server.requests().size(), before);

        QSignalSpy submitted(&form, &Form::submitted);
        form.role()->setText(u"Employee"_s);
        f.server.script({done(), dataAnswer(Staff)});
        form.submit();
        QTRY_COMPARE(submitted.count(), 1);
        QCOMPARE(QJsonDocument::fromJson(f.server.requests().at(before).body).object(),
                 (QJsonObject{{u"role"_s, u"Employee"_s}}));
    }

    void addFormPresetsAndLocksTheOnlyStore()
    {
        Fixture f;
        f.server.script({dataAnswer(QJsonArray{store(7, u"Only Shop"_s)})});
        QVERIFY(QCoro::waitFor(f.stores.refresh()).has_value());
        AdminForm form;
        form.setStaff(&f.staff);
        form.setStores(&f.stores);
        // Called after the stores are set and loaded, because the preset comes from that list:
        // with one store, its id 7 is filled in as text and the field is locked.
        form.reset();
        QVERIFY(form.storeLocked());
        QCOMPARE(form.store()->text(), u"7"_s);
        QCOMPARE(form.roleOptions(), (QStringList{u"Head"_s, u"Manager"_s, u"Employee"_s}));

        const qsizetype before = f.server.requests().size();
        // Both empty fields must be marked by one submit, so the validation may not stop at the
        // first error.
        form.submit();
        QCOMPARE(form.firstName()->error(), u"required"_s);
        QCOMPARE(form.email()->error(), u"required"_s);
        QCOMPARE(f.server.requests().size(), before);
    }
};

// The tests need an event loop for the coroutines but no window, so a core application is enough.
// The .moc include below is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestStaffController)
#include "tst_staffcontroller.moc"
