// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/session/accountservice.h"
#include "client/session/passwordform.h"
#include "client/session/sessioncontroller.h"
#include "tests/support/clientharness.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace {

// The scripted answer for a successful sign-in, holding only a few of the admin's fields. The
// tests send AccountService calls through a real SessionController to a fake server, then look at
// three traces: the requests sent, the notices shown and the preloads started. The password form
// is tested on top of the same service, from its field checks to the request it sends.
const QJsonObject HeadSession{
    {u"admin"_s, QJsonObject{{u"id"_s, 1}, {u"first_name"_s, u"Hana"_s}, {u"role"_s, u"Head"_s}}},
    {u"token"_s, u"t-1"_s}};

} // namespace

/// Signing in with its preloads and notices, registering, and changing the password,
/// against a scripted server.
class TestAccounts : public QObject
{
    Q_OBJECT

    struct Fixture : ClientHarness
    {
        // Members are built in the order they are declared, so the session must stand before the
        // account service that is given it.
        SessionController session{api, cache, token};
        AccountService accounts{session, api, notices};
        QStringList fetched;

        Fixture()
        {
            // Each fake preload records its name when it starts and then reports the chosen
            // outcome, so a failed one still leaves a trace in `fetched`. The coroutine reaches
            // its captures through the lambda object, which therefore has to stay alive while it
            // runs.
            auto preload = [this](QString name, bool gotList) {
                return AccountService::Preload{[this, name, gotList]() -> QCoro::Task<bool> {
                                                   fetched << name;
                                                   co_return gotList;
                                               },
                                               name + u" Fetched!"_s};
            };
            // The failing preload stands in the middle, so the test shows both that it gets no
            // notice and that the one after it still runs.
            accounts.setPreloads(
                {preload(u"Stores"_s, true), preload(u"Items"_s, false), preload(u"Inventories"_s, true)});
        }
    };

private Q_SLOTS:
    void signInShowsTheNoticesInOrderAndSkipsAFailedPreload()
    {
        Fixture f;
        f.server.script({FakeHttpServer::envelope(200, u"Welcome back"_s, HeadSession, u"success"_s)});
        // The last argument tells the service whether the page that asked is still there; here it
        // always is.
        QVERIFY(QCoro::waitFor(f.accounts.signIn(u"head@demo.example"_s, u"secret"_s, [] { return true; })));
        QCOMPARE(f.fetched, (QStringList{u"Stores"_s, u"Items"_s, u"Inventories"_s}));
        // The server's own message comes first, then the granted notice, then one line for each
        // list that arrived. Items was fetched, as checked above, but returned false and so has no
        // line.
        QCOMPARE(f.noticeTexts(), (QStringList{u"Welcome back"_s, u"Access Granted"_s, u"Stores Fetched!"_s,
                                               u"Inventories Fetched!"_s}));
        QCOMPARE(QJsonDocument::fromJson(f.server.requests().first().body).object(),
                 (QJsonObject{{u"email_or_phonenumber"_s, u"head@demo.example"_s}, {u"password"_s, u"secret"_s}}));
        QCOMPARE(f.token.value(), u"t-1"_s);
    }

    void aPageThatIsGoneGetsNoNoticesAndNoNavigation()
    {
        Fixture f;
        // The answer carries no message, so any notice seen here would have come from the sign-in
        // steps that must be skipped.
        f.server.script({FakeHttpServer::envelope(200, QJsonValue(), HeadSession)});
        QVERIFY(!QCoro::waitFor(f.accounts.signIn(u"head@demo.example"_s, u"secret"_s, [] { return false; })));
        QVERIFY(f.fetched.isEmpty());
        QVERIFY(f.noticeTexts().isEmpty());
        QVERIFY(f.session.signedIn()); // the sign-in itself stands
    }

    void aRefusedSignInStopsAtOnce()
    {
        Fixture f;
        f.server.script({FakeHttpServer::envelope(401, u"Wrong password"_s, QJsonValue(), u"error"_s)});
        QVERIFY(!QCoro::waitFor(f.accounts.signIn(u"head@demo.example"_s, u"wrong"_s, [] { return true; })));
        QVERIFY(f.fetched.isEmpty());
        // The server's text is the only notice: comparing the whole list also rules out "Access
        // Granted".
        QCOMPARE(f.noticeTexts(), QStringList{u"Wrong password"_s});
        QVERIFY(!f.session.signedIn());
    }

    void registrationSendsTheFourFields()
    {
        Fixture f;
        f.server.script({FakeHttpServer::envelope(201, u"Check your mail"_s, QJsonValue(), u"success"_s)});
        QVERIFY(QCoro::waitFor(
            f.accounts.registerBusiness(u"Abebe Trading"_s, u"Abebe"_s, u"Kebede"_s, u"abebe@example.com"_s)));
        const auto &request = f.server.requests().first();
        QCOMPARE(request.target, "/api/auth/signup"_ba);
        // Comparing whole objects makes an extra key fail the test as well as a missing or
        // misnamed one.
        QCOMPARE(QJsonDocument::fromJson(request.body).object(), (QJsonObject{{u"company_name"_s, u"Abebe Trading"_s},
                                                                              {u"first_name"_s, u"Abebe"_s},
                                                                              {u"last_name"_s, u"Kebede"_s},
                                                                              {u"email"_s, u"abebe@example.com"_s}}));
    }

    void passwordChecks_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("error");
        // An empty password has its own message; from one to three characters the length message
        // applies, and four is the shortest accepted.
        QTest::addRow("empty") << QString() << u"Password required!"_s;
        QTest::addRow("three characters") << u"abc"_s << u"Password must atleast contain 4 characters!"_s;
        // Spaces count like other characters: the text is not trimmed before it is measured.
        QTest::addRow("four spaces pass") << u"    "_s << QString();
        QTest::addRow("four characters") << u"abcd"_s << QString();
    }

    void passwordChecks()
    {
        QFETCH(QString, password);
        QFETCH(QString, error);
        // check() returns no value for an accepted password, which is turned into an empty string
        // to match the empty `error` column.
        QCOMPARE(PasswordForm::check(password).value_or(QString()), error);
    }

    void changePasswordSendsOnlyWhatPassesAndStartsAfreshOnReset()
    {
        Fixture f;
        PasswordForm form;
        form.setService(&f.accounts);
        QSignalSpy submitted(&form, &PasswordForm::submitted);
        const auto fill = [&](const QString &old, const QString &next, const QString &repeat) {
            form.oldPassword()->setText(old);
            form.newPassword()->setText(next);
            form.repeat()->setText(repeat);
        };

        // Only the old password is too short, with three characters, so the error must land on
        // that field and not on the valid new one.
        fill(u"abc"_s, u"newpass"_s, u"newpass"_s);
        form.submit();
        QCOMPARE(form.oldPassword()->error(), u"Password must atleast contain 4 characters!"_s);
        QVERIFY(form.newPassword()->error().isEmpty());
        QVERIFY(!form.busy());

        // Each text is long enough by itself, so only the comparison of the new password with its
        // repeat can stop this one.
        fill(u"oldpass"_s, u"newpass"_s, u"newpas2"_s);
        form.submit();
        QVERIFY(form.oldPassword()->error().isEmpty());
        // A mismatch is told as a notice and not as a field error. The list holds nothing else, so
        // the first attempt raised no notice.
        QCOMPARE(f.noticeTexts(), QStringList{PasswordForm::Mismatch});
        QCOMPARE(f.notices.notices.last().kind, ToastTypes::error);
        // Neither of the two rejected attempts reached the server.
        QCOMPARE(f.server.requests().size(), 0);

        f.server.script({FakeHttpServer::envelope(200, u"Password changed"_s, QJsonValue(), u"success"_s)});
        fill(u"oldpass"_s, u"    "_s, u"    "_s);
        form.submit();
        // submit() returns while the request is still under way. The answer can be handled only
        // when the event loop runs, which happens in QTRY_COMPARE below, so the second press
        // surely falls inside the busy time.
        QVERIFY(form.busy());
        form.submit(); // a second press while sending sends nothing more
        QTRY_COMPARE(submitted.count(), 1);
        QVERIFY(!form.busy());
        QCOMPARE(f.server.requests().size(), 1);
        const auto &request = f.server.requests().first();
        QCOMPARE(request.method, "PATCH"_ba);
        QCOMPARE(request.target, "/api/auth/change-password"_ba);
        QCOMPARE(QJsonDocument::fromJson(request.body).object(),
                 (QJsonObject{{u"oldPassword"_s, u"oldpass"_s}, {u"newPassword"_s, u"    "_s}}));

        // Reopening the sheet starts empty: no text, no errors.
        fill(u"x"_s, u"y"_s, u"z"_s);
        // Submitting the too short texts puts errors on the form, so that reset() has errors as
        // well as text to clear.
        form.submit();
        QVERIFY(!form.oldPassword()->error().isEmpty());
        form.reset();
        for (FormField *field : {form.oldPassword(), form.newPassword(), form.repeat()}) {
            QVERIFY(field->text().isEmpty());
            QVERIFY(field->error().isEmpty());
            QVERIFY(!field->edited());
        }

        // This calls the service directly, without the form, to check that a refusal gives false
        // and shows the server's text.
        f.server.script({FakeHttpServer::envelope(400, u"Old password is wrong"_s, QJsonValue(), u"error"_s)});
        QVERIFY(!QCoro::waitFor(f.accounts.changePassword(u"nope"_s, u"newpass"_s)));
        // The fixture has gathered notices since the start of the test, so only the newest one is
        // compared.
        QCOMPARE(f.noticeTexts().last(), u"Old password is wrong"_s);
    }
};

QTEST_GUILESS_MAIN(TestAccounts)
#include "tst_accounts.moc"
