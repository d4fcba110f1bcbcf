// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "server/domain/caller.h"

#include <QByteArray>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

class BusinessClock;
class Database;

/// Sessions: turns an `authorization` header into the Caller (or a 401 with the
/// documented text), issues tokens, and shortens or revokes sessions.
class Authenticator
{
public:
    Authenticator(Database &database, const BusinessClock &clock, int tokenDays);

    /// Throws ApiError 401.
    Caller authenticate(const QByteArray &authorization, const QByteArray &clientVersion);
    /// Within the caller's transaction; keeps at most 20 sessions per admin.
    QString openSession(const QSqlDatabase &db, qint64 adminId, const QByteArray &clientVersion);
    /// The session exists and has not expired or been revoked (within a transaction that holds its account).
    bool sessionInForce(const QSqlDatabase &db, qint64 sessionId) const;
    /// After a refresh, the old token lives 60 more seconds at most.
    void shortenSession(const QSqlDatabase &db, qint64 sessionId);
    /// Revoked, not removed: until the hourly purge the tokens answer "no longer active".
    static void revokeSessions(const QSqlDatabase &db, qint64 adminId, const QDateTime &at);
    /// Every session of the admin but `keptSessionId` (a changed password).
    static void endOtherSessions(const QSqlDatabase &db, qint64 adminId, qint64 keptSessionId);
    void purgeExpired();
    /// The admin's active stores, ascending.
    static QList<qint64> storesOf(const QSqlDatabase &db, qint64 adminId);

private:
    Database &m_database;
    const BusinessClock &m_clock;
    int m_tokenDays;
};
