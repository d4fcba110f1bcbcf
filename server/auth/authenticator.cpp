// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/auth/authenticator.h"

#include "server/auth/tokens.h"
#include "server/db/database.h"
#include "server/db/sql.h"
#include "server/db/transaction.h"
#include "server/domain/businessclock.h"
#include "server/domain/refusal.h"

#include <QLoggingCategory>

using namespace Qt::StringLiterals;

// Keeps login sessions as database rows that hold a token's hash, its expiry and its last use.
// openSession() hands out the token itself once and stores only the hash, which authenticate()
// computes again from the request header to find the row. A session is in force while its expiry
// lies after the clock's present time, so shortening and revoking just move that expiry, and
// purgeExpired() later deletes the rows. Methods that take a database handle run their statements
// on it, within whatever transaction the caller has open.
Q_LOGGING_CATEGORY(lcAuth, "ovra.server.auth")

Authenticator::Authenticator(Database &database, const BusinessClock &clock, int tokenDays)
    : m_database(database), m_clock(clock), m_tokenDays(tokenDays)
{
}

// An admin without an active store gets an empty list and no error. authenticate() calls this anew
// each time, so a changed assignment shows at the next request.
QList<qint64> Authenticator::storesOf(const QSqlDatabase &db, qint64 adminId)
{
    Sql query(db, u"SELECT m.store_id FROM admin_store m JOIN store s ON s.id = m.store_id "
                  "WHERE m.admin_id = ? AND s.is_active ORDER BY m.store_id"_s);
    query.bind(adminId).exec();
    QList<qint64> ids;
    while (query.next())
        ids.append(query.id(0));
    return ids;
}

// Checks run from cheap to costly: the header's form, the token's form, then the database. A
// malformed token costs no query.
Caller Authenticator::authenticate(const QByteArray &authorization, const QByteArray &clientVersion)
{
    const QByteArray header = authorization.trimmed();
    // "bearer " is seven bytes long, and the scheme matches in either case. A bare "Bearer" has
    // six bytes after trimming and is refused.
    if (header.size() < 7 || header.left(7).toLower() != "bearer ")
        throw ApiError(401, u"Please log in."_s);
    const QByteArray token = header.mid(7).trimmed();
    if (!Tokens::hasTokenForm(token))
        throw ApiError(401, u"Please log in."_s);

    const QSqlDatabase db = m_database.connection();
    Sql query(
        db,
        u"SELECT s.id, s.expires_at, s.last_used_at, a.id, a.org_id, a.role, a.first_name, a.last_name, a.is_active "
        "FROM session s JOIN admin a ON a.id = s.admin_id WHERE s.token_hash = ?"_s);
    query.bind(Tokens::hash(QString::fromLatin1(token))).exec();
    if (!query.next())
        throw ApiError(401, u"Please log in."_s);
    // Tested before the expiry, so a deactivated account gets this answer even when its session
    // has run out as well.
    if (!query.flag(8))
        throw ApiError(401, u"This account is no longer active."_s);
    const QDateTime now = m_clock.nowUtc();
    if (query.time(1) <= now)
        throw ApiError(401, u"Your session has expired. Please log in again."_s);

    Caller caller;
    caller.sessionId = query.id(0);
    const QDateTime lastUsed = query.time(2);
    caller.adminId = query.id(3);
    caller.orgId = query.id(4);
    // A role label the enum does not know makes the caller an employee instead of failing the
    // request.
    caller.role = enumFromLabel<AdminRole>(query.text(5)).value_or(AdminRole::employee);
    caller.firstName = query.text(6);
    caller.lastName = query.text(7);
    caller.storeIds = storesOf(db, caller.adminId);

    // Limits the writes: a session last used at 12:00:00 is not touched at 12:00:59, but is at
    // 12:01:00.
    if (lastUsed.secsTo(now) >= 60) {
        // Bookkeeping only: a read must not fail because this write did (a
        // full disk, a busy database), so a failed touch is logged and the
        // request goes on; the next one tries again.
        try {
            // A request without a client version binds null, and COALESCE then keeps the stored
            // one. Only a DbError is swallowed; another exception still ends the request.
            Transaction::run(m_database, [&](Transaction &transaction) {
                Sql(transaction.db(),
                    u"UPDATE session SET last_used_at = ?, client_version = COALESCE(?, client_version) WHERE id = ?"_s)
                    .bind(now)
                    .bind(clientVersion.isEmpty() ? std::optional<QString>()
                                                  : QString::fromUtf8(clientVersion.left(40)))
                    .bind(caller.sessionId)
                    .exec();
            });
        } catch (const DbError &error) {
            qCWarning(lcAuth, "the session's last use was not recorded: %s", error.what());
        }
    }
    return caller;
}

// The new row goes in before the surplus is deleted, so it counts among the 20. Where creation
// times are equal, the higher id is taken as the newer.
QString Authenticator::openSession(const QSqlDatabase &db, qint64 adminId, const QByteArray &clientVersion)
{
    const QString token = Tokens::generate();
    const QDateTime now = m_clock.nowUtc();
    Sql(db,
        u"INSERT INTO session (admin_id, token_hash, created_at, expires_at, last_used_at, client_version) VALUES (?, ?, ?, ?, ?, ?)"_s)
        .bind(adminId)
        .bind(Tokens::hash(token))
        .bind(now)
        .bind(now.addDays(m_tokenDays))
        .bind(now)
        .bind(clientVersion.isEmpty() ? std::optional<QString>() : QString::fromUtf8(clientVersion.left(40)))
        .exec();
    // At most 20 sessions: the oldest go first.
    Sql(db, u"DELETE FROM session WHERE admin_id = ? AND id NOT IN "
            "(SELECT id FROM session WHERE admin_id = ? ORDER BY created_at DESC, id DESC LIMIT 20)"_s)
        .bind(adminId)
        .bind(adminId)
        .exec();
    return token;
}

// Uses the same boundary as authenticate(): a session that expires at this very moment is no
// longer in force.
bool Authenticator::sessionInForce(const QSqlDatabase &db, qint64 sessionId) const
{
    Sql session(db, u"SELECT expires_at FROM session WHERE id = ?"_s);
    session.bind(sessionId).exec();
    return session.next() && session.time(0) > m_clock.nowUtc();
}

// The condition on the expiry means the time can only shrink: a session with 20 seconds left keeps
// its 20, and a second call does not extend the first.
void Authenticator::shortenSession(const QSqlDatabase &db, qint64 sessionId)
{
    const QDateTime limit = m_clock.nowUtc().addSecs(60);
    Sql(db, u"UPDATE session SET expires_at = ? WHERE id = ? AND expires_at > ?"_s)
        .bind(limit)
        .bind(sessionId)
        .bind(limit)
        .exec();
}

// Sessions that ended before `at` keep their own expiry. With `at` no later than the clock,
// authenticate() refuses the others from then on.
void Authenticator::revokeSessions(const QSqlDatabase &db, qint64 adminId, const QDateTime &at)
{
    Sql(db, u"UPDATE session SET expires_at = ? WHERE admin_id = ? AND expires_at > ?"_s)
        .bind(at)
        .bind(adminId)
        .bind(at)
        .exec();
}

// Deletes the rows outright, so those tokens are unknown at their next use.
void Authenticator::endOtherSessions(const QSqlDatabase &db, qint64 adminId, qint64 keptSessionId)
{
    Sql(db, u"DELETE FROM session WHERE admin_id = ? AND id <> ?"_s).bind(adminId).bind(keptSessionId).exec();
}

// Removes just the rows that authenticate() already refuses as expired. Afterwards their tokens
// get the plain request to log in.
void Authenticator::purgeExpired()
{
    Transaction::run(m_database, [&](Transaction &transaction) {
        Sql(transaction.db(), u"DELETE FROM session WHERE expires_at <= ?"_s).bind(m_clock.nowUtc()).exec();
    });
}
