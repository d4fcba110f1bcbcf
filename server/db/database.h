// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMutex>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <memory>
#include <optional>

/// Where the data lives and how to reach it: one named Qt SQL connection per
/// thread (a connection must stay on the thread that opened it), configured for
/// the dialect. SQLite writers are serialised in-process by writeLock() as well
/// as by BEGIN IMMEDIATE, so threads queue on a mutex instead of polling the
/// busy handler.
class WalCheckpointer;
class WriteGroup;

class Database
{
public:
    enum class Dialect { sqlite, postgres };

    struct Target
    {
        Dialect dialect = Dialect::sqlite;
        QString sqlitePath;
        QString host;
        int port = 5432;
        QString user;
        QString password;
        QString name;
        QString sslMode; // libpq's sslmode; empty: libpq's default
    };

    /// "sqlite:PATH" or "postgres://user@host:port/dbname" (also postgresql://);
    /// a password in the URL is refused, it comes from the environment or ~/.pgpass.
    static std::optional<Target> parseUrl(const QString &url, QString *error);

    explicit Database(Target target);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    Dialect dialect() const { return m_target.dialect; }
    const Target &target() const { return m_target; }
    /// This thread's connection, opened on first use; throws DbError when it cannot open.
    QSqlDatabase connection();
    QMutex &writeLock() { return m_writeLock; }
    /// The queue of SQLite writers that may share a commit (Transaction::runShared).
    WriteGroup &writeGroup() { return *m_writeGroup; }

    /// " FOR UPDATE" for PostgreSQL, nothing for SQLite (whose writers are serialised).
    QString forUpdate() const;

    /// Prepared statements kept for reuse on this thread's connection `connection`
    /// (Sql takes one out while it runs and gives it back, finished, afterwards).
    static std::optional<QSqlQuery> takeStatement(const QString &connection, const QString &statement);
    static void keepStatement(const QString &connection, const QString &statement, const QSqlQuery &query);

private:
    QString connectionName() const;
    void restrictSqliteFiles() const;

    Target m_target;
    int m_serial;
    QMutex m_writeLock;
    std::unique_ptr<WalCheckpointer> m_checkpointer; // SQLite only
    std::unique_ptr<WriteGroup> m_writeGroup;
};
