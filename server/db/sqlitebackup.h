// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

/// Consistent copies of a SQLite database, taken while the server goes on serving, and putting one
/// back in place while no server uses the database. A copy is written under a temporary name and
/// renamed once complete, so a file with the backup's name is always whole.
class SqliteBackup
{
public:
    /// Writes a consistent copy of the database at `databasePath` to `target` (which must not exist
    /// yet), readable by its owner only. False with `error` set otherwise.
    static bool copy(const QString &databasePath, const QString &target, QString *error);

    /// Checks that `backup` is a whole ovra-server database (integrity check, a schema this server
    /// knows) and puts it in place of `databasePath`. The database it replaces, with its log, is
    /// moved aside and its name returned in `keptAs` (empty when there was none). Refuses while a
    /// server holds the database (see ServingLock).
    static bool restore(const QString &backup, const QString &databasePath, QString *keptAs, QString *error);

    /// Writes a copy named after `now` into `folder` and removes the oldest copies beyond `keep`.
    /// Returns the new copy's path, or nothing with `error` set.
    static std::optional<QString> rotate(const QString &databasePath, const QString &folder, int keep,
                                         const QDateTime &now, QString *error);

    /// The schema version stored in the database at `path`, 0 for an empty one, nothing when the
    /// file cannot be read as a database.
    static std::optional<int> schemaVersion(const QString &path, QString *error);
};

/// Held by a server for as long as it uses a SQLite database: an advisory lock on a file beside it,
/// which the system releases when the process ends, however it ends. Servers share it; restore
/// takes it alone, so it cannot replace a database under a running server.
class ServingLock
{
public:
    explicit ServingLock(const QString &databasePath);
    ~ServingLock();
    ServingLock(const ServingLock &) = delete;
    ServingLock &operator=(const ServingLock &) = delete;

    enum class Use { serving, replacing };
    /// Takes the lock without waiting; false when it is held in a way that excludes `use` (or the
    /// file cannot be made).
    bool tryLock(Use use);

private:
    QString m_path;
    int m_fd = -1;
};
