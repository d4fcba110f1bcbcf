// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/api/passwordwork.h"
#include "server/api/routecontext.h"
#include "server/api/router.h"
#include "server/api/routes.h"
#include "server/api/views.h"
#include "server/auth/authenticator.h"
#include "server/auth/passwords.h"
#include "server/auth/ratelimiter.h"
#include "server/db/transaction.h"
#include "server/domain/businessclock.h"
#include "server/domain/orgrecords.h"
#include "server/domain/refusal.h"
#include "server/domain/staffrecords.h"
#include "server/mail/outbox.h"

using namespace Qt::StringLiterals;

namespace {
// Handles login, token refresh, sign-up, password change and the server's time. Where a password
// is checked, the order is the same: test the lock, verify on the password pool, report a failure
// to the limiter, and write to the database only after success. Hashing stays outside the
// transactions, while sessions are opened, shortened or deleted inside them. login() and
// changePassword() both give the limiter a loginKey(), so the same e-mail yields the same key in
// either.
QString addressOf(const RouteContext &ctx)
{
    return ctx.request().remoteAddress.toString();
}

ApiError tooManyAttempts(int minutes)
{
    return ApiError(429, u"Too many failed attempts. Try again in %1 minutes."_s.arg(minutes));
}

/// The login name as the account lookup reads it: an e-mail in lower case, a
/// phone number without the spaces and punctuation people type. Locks count
/// this form, so another spelling of a locked name is locked too.
QString loginKey(const QString &name)
{
    if (name.contains(u'@'))
        return name.toLower();
    QString phone = name;
    // "(030) 12-34" becomes "0301234"; other characters, such as a leading plus, stay.
    phone.remove(u' ').remove(u'-').remove(u'(').remove(u')');
    return phone;
}

ApiError tooManyForTheAccount()
{
    return ApiError(429, u"Too many attempts. Try again in a minute."_s);
}

ApiReply login(RouteContext &ctx)
{
    const BodyReader body = ctx.body();
    const QString name = body.requireText(u"email_or_phonenumber"_s, 254);
    const QString password = body.requirePassword(u"password"_s, 128);
    const QString key = loginKey(name);
    const QString address = addressOf(ctx);
    Services &services = ctx.services();
    if (auto minutes = services.limiter.nameLockedFor(key))
        throw tooManyAttempts(*minutes);

    const QSqlDatabase db = ctx.db();
    const std::optional<StaffRecords::Credentials> account = StaffRecords::findLogin(db, key);
    const bool found = account.has_value();
    // A throttled address's attempt at a name without an account can only
    // fail: it is counted and refused without the hash that would make it
    // cost as much as a wrong password, so such an address keeps no hashing
    // going. (Its answers then tell unknown names from known ones by their
    // time; the address has shown it is guessing.)
    if (!found) {
        if (auto throttled = services.limiter.addressThrottled(address))
            throw tooManyAttempts(services.limiter.loginFailed(key, address).value_or(*throttled));
    }
    if (found && !services.limiter.admitLogin(account->id))
        throw tooManyForTheAccount();
    const QString storedHash = found ? account->passwordHash : QString();
    // An address that failed too often gets its failures refused, but a
    // correct password for an account that is not locked still signs in.
    const bool good = onPasswordPool(services, address, [&] {
        if (found)
            return Passwords::verify(storedHash, password);
        Passwords::burnDummyCheck(password);
        return false;
    });
    if (!good) {
        if (auto minutes = services.limiter.loginFailed(key, address))
            throw tooManyAttempts(*minutes);
        throw ApiError(401, u"Wrong e-mail, phone number or password."_s);
    }
    services.limiter.loginSucceeded(key);
    const qint64 adminId = account->id;
    const std::optional<QString> rehashed =
        Passwords::needsRehash(storedHash)
            ? std::optional<QString>(onPasswordPool(services, address, [&] { return Passwords::hash(password); }))
            : std::nullopt;

    const QString token = Transaction::run(services.database, [&](Transaction &transaction) {
        // The password was checked against the hash read before; a change (or
        // a deletion) committed since must not be outlived by this session.
        // The account's row is held, so a change waits for this commit and
        // then ends the session with the others.
        if (!StaffRecords::holdsPassword(transaction.db(), adminId, storedHash, services.database.forUpdate()))
            throw ApiError(401, u"Wrong e-mail, phone number or password."_s);
        if (rehashed)
            StaffRecords::rehashPassword(transaction.db(), adminId, *rehashed);
        return services.auth.openSession(transaction.db(), adminId, ctx.request().appVersion);
    });
    return ApiReply::ok(Views::session(db, ctx.writer(), adminId, token));
}

ApiReply refresh(RouteContext &ctx)
{
    Services &services = ctx.services();
    const Caller &caller = ctx.caller();
    if (!services.limiter.admitRefresh(caller.adminId))
        throw tooManyForTheAccount();
    const QString token = Transaction::run(services.database, [&](Transaction &transaction) {
        // As at a login: the account's row is held, and the session refreshed
        // must still be in force, so a password change or a sign-out
        // committed since the request was authenticated is not outlived.
        if (!StaffRecords::activeRole(transaction.db(), caller.adminId, services.database.forUpdate()) ||
            !services.auth.sessionInForce(transaction.db(), caller.sessionId))
            throw ApiError(401, u"Please log in."_s);
        services.auth.shortenSession(transaction.db(), caller.sessionId);
        return services.auth.openSession(transaction.db(), caller.adminId, ctx.request().appVersion);
    });
    return ApiReply::ok(Views::session(ctx.db(), ctx.writer(), caller.adminId, token));
}

ApiReply signup(RouteContext &ctx)
{
    Services &services = ctx.services();
    if (!services.config.signupOpen)
        throw ApiError(403, u"Registration is closed on this server. Ask your organisation's head for an account."_s);
    const BodyReader body = ctx.body();
    const QString company = body.requireText(u"company_name"_s, 100, 2, true);
    const QString firstName = body.requireText(u"first_name"_s, 50, 2, true);
    const QString lastName = body.requireText(u"last_name"_s, 50, 2, true);
    const QString email = body.requireEmail(u"email"_s);
    if (!services.limiter.admitSignup(addressOf(ctx)))
        throw ApiError(429, u"Too many registrations from this address. Try again later."_s);

    const QString password = Passwords::generate();
    const QString hash = onPasswordPool(services, addressOf(ctx), [&] { return Passwords::hash(password); });
    // The mail is on the disk before the account is committed, and published
    // after: a full disk refuses the sign-up instead of keeping an account
    // whose password nobody received.
    Outbox::Draft mail =
        services.outbox.draftAccountMail({email, firstName + u' ' + lastName, company, u"Head"_s, {}, password});
    const QString duplicate = u"An account with this e-mail already exists. Log in or use another e-mail."_s;
    std::pair<qint64, qint64> created; // the organisation and its head
    try {
        created = Transaction::run(services.database, [&](Transaction &transaction) {
            const QSqlDatabase &db = transaction.db();
            if (StaffRecords::emailTaken(db, email))
                throw ApiError(409, duplicate);
            const QDateTime now = services.clock.nowUtc();
            const qint64 orgId = OrgRecords::createOrg(db, company, now);
            const qint64 adminId = StaffRecords::create(
                db, {orgId, firstName, lastName, email, AdminRole::head, hash, std::nullopt, std::nullopt}, now);
            return std::pair(orgId, adminId);
        });
    } catch (const DbError &error) {
        if (error.isUniqueViolation())
            throw ApiError(409, duplicate);
        throw;
    }
    try {
        mail.publish();
    } catch (const std::exception &) {
        // Nobody can sign in to it; the e-mail is free again.
        Transaction::run(services.database, [&](Transaction &transaction) {
            StaffRecords::withdraw(transaction.db(), created.second);
            OrgRecords::removeOrg(transaction.db(), created.first);
        });
        throw;
    }
    return ApiReply::done(201, u"Registered! Your password has been sent to %1."_s.arg(email), {}, 8000);
}

ApiReply changePassword(RouteContext &ctx)
{
    const BodyReader body = ctx.body();
    const QString oldPassword = body.requirePassword(u"oldPassword"_s, 128);
    const QString newPassword = body.requirePassword(u"newPassword"_s, 128);
    const qsizetype length = BodyReader::length(newPassword);
    if (length < 8 || length > 15)
        throw ApiError(400, u"The new password must be 8 to 15 characters long."_s);

    Services &services = ctx.services();
    const Caller &caller = ctx.caller();
    const StaffRecords::Credentials account = StaffRecords::credentials(ctx.db(), caller.adminId);
    const QString email = account.email;
    const QString storedHash = account.passwordHash;
    const QString key = loginKey(email);
    if (auto minutes = services.limiter.nameLockedFor(key))
        throw tooManyAttempts(*minutes);
    if (!onPasswordPool(services, addressOf(ctx), [&] { return Passwords::verify(storedHash, oldPassword); })) {
        if (auto minutes = services.limiter.loginFailed(key, addressOf(ctx)))
            throw tooManyAttempts(*minutes);
        throw ApiError(422, u"The old password is not correct."_s);
    }
    if (newPassword == oldPassword)
        throw ApiError(422, u"The new password must differ from the old one."_s);
    const QString hash = onPasswordPool(services, addressOf(ctx), [&] { return Passwords::hash(newPassword); });
    Transaction::run(services.database, [&](Transaction &transaction) {
        StaffRecords::changePassword(transaction.db(), caller.adminId, hash, services.clock.nowUtc());
        Authenticator::endOtherSessions(transaction.db(), caller.adminId, caller.sessionId);
        // The admin's updated_at is in the lists that embed the seller.
        OrgRecords::countChange(transaction.db(), caller.orgId);
    });
    return ApiReply::done(200, u"Password changed."_s);
}

// The time is encoded as a JSON string first, because body() puts data into the envelope as it
// stands.
ApiReply timeNow(RouteContext &ctx)
{
    return ApiReply::ok(JsonStream::string(BusinessClock::toUtcWire(ctx.services().clock.nowUtc())));
}
} // namespace

// Login, sign-up and the time work without a session. The signedIn routes are the ones whose
// handlers use ctx.caller().
void addAuthRoutes(Router &router)
{
    router.add("POST", u"/auth/login"_s, Router::Access::open, login);
    router.add("GET", u"/auth/refresh"_s, Router::Access::signedIn, refresh);
    router.add("POST", u"/auth/signup"_s, Router::Access::open, signup);
    router.add("PATCH", u"/auth/change-password"_s, Router::Access::signedIn, changePassword);
    router.add("GET", u"/time-now"_s, Router::Access::open, timeNow);
}
