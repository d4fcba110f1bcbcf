// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/db/sqlitebackup.h"

#include "server/db/migrations.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Copies a SQLite database to a new file, puts such a copy back in place of a database, and prunes
// old copies in a folder. Both directions write under a temporary name beside the destination and
// finish with a rename, so a half-written file never bears the final name. rotate() builds on
// copy(), while restore() checks the backup with schemaVersion() and then holds a ServingLock
// alone during the swap. Failures come back as false or an empty result, with a text in the
// caller's error string.
constexpr auto privateFile = QFile::ReadOwner | QFile::WriteOwner;

/// A connection of its own to one file, closed and removed with the object.
class Connection
{
public:
    Connection(const QString &path, bool readOnly)
    {
        // Qt finds connections by name, and adding a name again replaces the earlier connection.
        // The shared atomic counter gives each object its own, across threads too.
        static QAtomicInt serial;
        m_name = u"ovra-backup-%1"_s.arg(serial.fetchAndAddRelaxed(1));
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_name);
        db.setDatabaseName(path);
        db.setConnectOptions(readOnly ? u"QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=10000"_s
                                      : u"QSQLITE_BUSY_TIMEOUT=10000"_s);
        m_open = db.open();
        if (!m_open)
            m_error = db.lastError().text();
    }
    // Qt requires that no query or handle still uses a connection when it is removed. Queries must
    // therefore be declared after their Connection, so that they are destroyed before it.
    ~Connection() { QSqlDatabase::removeDatabase(m_name); }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    bool isOpen() const { return m_open; }
    QString error() const { return m_error; }
    // Passing false keeps Qt from trying to open the connection again on lookup.
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
    QString m_error;
    bool m_open = false;
};

// For "/data/a.db" and "partial" in process 4711 this gives "/data/a.db.partial-4711". Staying in
// the same folder keeps the later rename within one file system, and the process id keeps two
// processes apart.
QString temporaryBeside(const QString &path, const char *what)
{
    return u"%1.%2-%3"_s.arg(path, QLatin1StringView(what)).arg(::getpid());
}

} // namespace

bool SqliteBackup::copy(const QString &databasePath, const QString &target, QString *error)
{
    // Opening a missing path for writing would create an empty database there, so this is checked
    // first.
    if (!QFileInfo::exists(databasePath)) {
        *error = u"there is no database at %1"_s.arg(databasePath);
        return false;
    }
    if (QFileInfo::exists(target)) {
        *error = u"%1 exists already; name a new file"_s.arg(target);
        return false;
    }
    const QString partial = temporaryBeside(target, "partial");
    // VACUUM INTO refuses a file that already has content, such as one left by an interrupted run
    // with the same process id.
    QFile::remove(partial);
    bool copied = false;
    {
        // The block closes the query and then the connection before the copy is renamed or
        // removed.
        Connection source(databasePath, false);
        if (!source.isOpen()) {
            *error = u"cannot open %1: %2"_s.arg(databasePath, source.error());
            return false;
        }
        // One read transaction: the copy is the database as one moment saw it, while writers go on.
        QSqlQuery vacuum(source.db());
        // The file name is bound as a value, so quotes in a path need no escaping.
        copied = vacuum.prepare(u"VACUUM INTO ?"_s);
        if (copied) {
            vacuum.addBindValue(partial);
            copied = vacuum.exec();
        }
        if (!copied)
            *error = u"cannot copy %1 to %2: %3"_s.arg(databasePath, target, vacuum.lastError().text());
    }
    if (!copied) {
        QFile::remove(partial);
        return false;
    }
    // Permissions are narrowed before the rename, so the file is already private when it appears
    // under its final name.
    QFile::setPermissions(partial, privateFile);
    // QFile::rename() does not overwrite, so a target created since the check above makes this
    // fail and stays untouched.
    if (!QFile::rename(partial, target)) {
        *error = u"cannot name the copy %1"_s.arg(target);
        QFile::remove(partial);
        return false;
    }
    return true;
}

std::optional<int> SqliteBackup::schemaVersion(const QString &path, QString *error)
{
    if (!QFileInfo(path).isFile()) {
        *error = u"there is no file at %1"_s.arg(path);
        return std::nullopt;
    }
    // Read-only, so that checking a backup does not alter it.
    Connection file(path, true);
    if (!file.isOpen()) {
        *error = u"%1 cannot be opened as a database: %2"_s.arg(path, file.error());
        return std::nullopt;
    }
    QSqlQuery check(file.db());
    // A sound database yields the single row "ok"; otherwise the rows describe problems, so the
    // first row decides.
    if (!check.exec(u"PRAGMA integrity_check"_s) || !check.next() || check.value(0).toString() != u"ok"_s) {
        *error = u"%1 is not a whole database (its integrity check fails)"_s.arg(path);
        return std::nullopt;
    }
    QSqlQuery version(file.db());
    // MAX over an empty table is NULL, which COALESCE turns into 0. If the table does not exist
    // the statement fails, which marks the file as some other database.
    if (!version.exec(u"SELECT COALESCE(MAX(version), 0) FROM schema_version"_s) || !version.next()) {
        *error = u"%1 is not an ovra-server database"_s.arg(path);
        return std::nullopt;
    }
    return version.value(0).toInt();
}

bool SqliteBackup::restore(const QString &backup, const QString &databasePath, QString *keptAs, QString *error)
{
    keptAs->clear();
    const auto version = schemaVersion(backup, error);
    if (!version)
        return false;
    if (*version > Migrations::latestVersion()) {
        *error = Migrations::newerSchemaText(*version);
        return false;
    }
    // Taken before any file is touched and held until the function returns, so no server can take
    // its shared lock halfway through the swap.
    ServingLock lock(databasePath);
    if (!lock.tryLock(ServingLock::Use::replacing)) {
        *error = u"a server is using %1; stop it before restoring"_s.arg(databasePath);
        return false;
    }
    const QString incoming = temporaryBeside(databasePath, "restoring");
    QFile::remove(incoming);
    // The long copy is made while the old database is still in place, so running out of space here
    // costs nothing; what follows only renames.
    if (!QFile::copy(backup, incoming)) {
        *error = u"cannot copy %1 beside %2"_s.arg(backup, databasePath);
        return false;
    }
    QFile::setPermissions(incoming, privateFile);
    if (QFileInfo::exists(databasePath)) {
        // The replaced database keeps its log beside it under the new name, so nothing in it is lost.
        const QString aside =
            u"%1.before-restore-%2"_s.arg(databasePath, QDateTime::currentDateTimeUtc().toString(u"yyyyMMdd-HHmmss"_s));
        if (!QFile::rename(databasePath, aside)) {
            *error = u"cannot move %1 aside"_s.arg(databasePath);
            QFile::remove(incoming);
            return false;
        }
        // SQLite looks for the log under the database's name plus "-wal". It has to move along
        // with the old database, and must not stay to be taken for the log of the restored one.
        if (QFileInfo::exists(databasePath + u"-wal"_s))
            QFile::rename(databasePath + u"-wal"_s, aside + u"-wal"_s);
        // This is only an index of the log, which SQLite rebuilds when needed.
        QFile::remove(databasePath + u"-shm"_s);
        *keptAs = aside;
    }
    if (!QFile::rename(incoming, databasePath)) {
        *error = u"cannot put the copy in place of %1"_s.arg(databasePath);
        return false;
    }
    return true;
}

std::optional<QString> SqliteBackup::rotate(const QString &databasePath, const QString &folder, int keep,
                                            const QDateTime &now, QString *error)
{
    if (!QDir(folder).exists()) {
        if (!QDir().mkpath(folder)) {
            *error = u"cannot create the backup folder %1"_s.arg(folder);
            return std::nullopt;
        }
        // A folder needs the execute permission to be entered.
        QFile::setPermissions(folder, privateFile | QFile::ExeOwner);
    }
    // The name is exact to the second, so a second call within the same second fails in copy()
    // because the target exists.
    const QString target = QDir(folder).filePath(u"ovra-%1.sqlite"_s.arg(now.toUTC().toString(u"yyyyMMdd-HHmmss"_s)));
    if (!copy(databasePath, target, error))
        return std::nullopt;
    // The names sort by time; the oldest go first.
    const QStringList copies = QDir(folder).entryList({u"ovra-*.sqlite"_s}, QDir::Files, QDir::Name);
    // With 7 copies and keep at 5, indexes 0 and 1 are removed. The new copy is counted too, so
    // keep must be at least 1 for it to survive. A failed copy returns earlier and removes
    // nothing.
    for (qsizetype i = 0; i + keep < copies.size(); ++i)
        QFile::remove(QDir(folder).filePath(copies[i]));
    return target;
}

// The lock sits on a file of its own because restore() renames the database, and a lock on that
// file would move aside with it.
ServingLock::ServingLock(const QString &databasePath) : m_path(databasePath + u".serving"_s)
{
}

ServingLock::~ServingLock()
{
    // Closing the descriptor releases the lock; the file itself stays for the next use.
    if (m_fd >= 0)
        ::close(m_fd);
}

bool ServingLock::tryLock(Use use)
{
    // The descriptor is kept when locking fails, so another try reuses it. O_CLOEXEC keeps
    // programs started by this process from inheriting the lock and holding it on.
    if (m_fd < 0)
        m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // Any number of holders can share LOCK_SH, while LOCK_EX needs that there are no others.
    // LOCK_NB makes a conflict fail at once.
    return m_fd >= 0 && ::flock(m_fd, (use == Use::serving ? LOCK_SH : LOCK_EX) | LOCK_NB) == 0;
}
