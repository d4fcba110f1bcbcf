// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/db/database.h"

#include "server/db/dberror.h"
#include "server/db/walcheckpointer.h"
#include "server/db/writegroup.h"

#include <QAtomicInt>
#include <QFile>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {
QAtomicInt nextSerial{1};

/// Closes the connections a thread opened when the thread ends (pool threads
/// outlive requests, not the server), with the prepared statements kept on them:
/// parsing and planning a statement costs more than running most of ours.
struct ThreadConnections
{
    static constexpr qsizetype maxStatements = 256;
    std::vector<QString> names;
    QHash<QString, QHash<QString, QSqlQuery>> statements;
    ~ThreadConnections()
    {
        statements.clear();
        for (const QString &name : names) {
            {
                QSqlDatabase db = QSqlDatabase::database(name, false);
                if (db.isValid())
                    db.close();
            }
            QSqlDatabase::removeDatabase(name);
        }
    }
};
thread_local ThreadConnections threadConnections;
} // namespace

std::optional<Database::Target> Database::parseUrl(const QString &url, QString *error)
{
    Target target;
    if (url.startsWith(u"sqlite:"_s)) {
        target.dialect = Dialect::sqlite;
        target.sqlitePath = url.mid(7);
        if (target.sqlitePath.isEmpty()) {
            *error = u"--db sqlite: needs a file path"_s;
            return std::nullopt;
        }
        return target;
    }
    if (url.startsWith(u"postgres://"_s) || url.startsWith(u"postgresql://"_s)) {
        const QUrl parsed(url, QUrl::StrictMode);
        if (!parsed.isValid() || parsed.host().isEmpty()) {
            *error = u"--db: not a valid postgres:// URL"_s;
            return std::nullopt;
        }
        if (!parsed.password().isEmpty()) {
            *error = u"--db: put the database password in OVRA_SERVER_DB_PASSWORD or ~/.pgpass, not in the URL"_s;
            return std::nullopt;
        }
        target.dialect = Dialect::postgres;
        target.host = parsed.host();
        target.port = parsed.port(5432);
        target.user = parsed.userName();
        target.name = parsed.path().mid(1);
        if (target.name.isEmpty())
            target.name = u"postgres"_s;
        target.password = qEnvironmentVariable("OVRA_SERVER_DB_PASSWORD");
        // Only sslmode is taken from the query, and only one of libpq's own
        // words, so the URL cannot add other connection options.
        static const QStringList sslModes{u"disable"_s, u"allow"_s,     u"prefer"_s,
                                          u"require"_s, u"verify-ca"_s, u"verify-full"_s};
        const QUrlQuery query(parsed);
        for (const auto &[key, value] : query.queryItems(QUrl::FullyDecoded)) {
            if (key != u"sslmode"_s) {
                *error = u"--db: the only option a postgres:// URL may carry is sslmode"_s;
                return std::nullopt;
            }
            if (!sslModes.contains(value)) {
                *error = u"--db: sslmode must be one of "_s + sslModes.join(u", "_s);
                return std::nullopt;
            }
            target.sslMode = value;
        }
        return target;
    }
    *error = u"--db must start with sqlite: or postgres://"_s;
    return std::nullopt;
}

Database::Database(Target target) : m_target(std::move(target)), m_serial(nextSerial.fetchAndAddRelaxed(1))
{
    // A multi-row INSERT inside a transaction keeps the pages it changes in a
    // statement journal, which SQLite writes to a temporary file beyond 64 KiB:
    // a sales batch spent a tenth of its time there. (temp_store=MEMORY would
    // do it too, but slows the overview's grouping.) Only possible before the
    // library's first use; later calls change nothing.
    static const int configured = sqlite3_config(SQLITE_CONFIG_STMTJRNL_SPILL, 16 * 1024 * 1024);
    Q_UNUSED(configured);
    if (m_target.dialect == Dialect::sqlite)
        m_checkpointer = std::make_unique<WalCheckpointer>(m_target.sqlitePath, m_writeLock);
    m_writeGroup = std::make_unique<WriteGroup>(*this);
}

Database::~Database()
{
    // Only this thread's connection can be closed here; pool threads close
    // theirs when they end, which happens before the database goes away.
    const QString name = connectionName();
    auto &names = threadConnections.names;
    const auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end()) {
        names.erase(it);
        threadConnections.statements.remove(name);
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
}

QString Database::connectionName() const
{
    return u"ovra-%1-%2"_s.arg(m_serial).arg(quintptr(QThread::currentThreadId()), 0, 16);
}

void Database::restrictSqliteFiles() const
{
    // The database holds password hashes and customers: no other local user
    // may read it. SQLite gives its -wal and -shm files the mode of the main
    // file; files left by an earlier version are tightened as well.
    const QByteArray path = QFile::encodeName(m_target.sqlitePath);
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        ::chmod((path + suffix).constData(), 0600);
}

QString Database::forUpdate() const
{
    return m_target.dialect == Dialect::postgres ? u" FOR UPDATE"_s : QString();
}

std::optional<QSqlQuery> Database::takeStatement(const QString &connection, const QString &statement)
{
    const auto perConnection = threadConnections.statements.find(connection);
    if (perConnection == threadConnections.statements.end())
        return std::nullopt;
    const auto it = perConnection->find(statement);
    if (it == perConnection->end())
        return std::nullopt;
    QSqlQuery query = std::move(it.value());
    perConnection->erase(it);
    return query;
}

void Database::keepStatement(const QString &connection, const QString &statement, const QSqlQuery &query)
{
    auto &names = threadConnections.names;
    if (std::find(names.begin(), names.end(), connection) == names.end())
        return;
    QHash<QString, QSqlQuery> &kept = threadConnections.statements[connection];
    // Statements are built from a fixed set of pieces; the cap only guards against a leak.
    if (kept.size() >= ThreadConnections::maxStatements)
        kept.clear();
    kept.insert(statement, query);
}

QSqlDatabase Database::connection()
{
    const QString name = connectionName();
    QSqlDatabase db = QSqlDatabase::database(name, false);
    if (db.isValid() && db.isOpen())
        return db;
    if (!db.isValid()) {
        if (m_target.dialect == Dialect::sqlite) {
            restrictSqliteFiles();
            db = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
            db.setDatabaseName(m_target.sqlitePath);
            db.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT=5000"_s);
        } else {
            db = QSqlDatabase::addDatabase(u"QPSQL"_s, name);
            db.setHostName(m_target.host);
            db.setPort(m_target.port);
            db.setUserName(m_target.user);
            if (!m_target.password.isEmpty())
                db.setPassword(m_target.password);
            db.setDatabaseName(m_target.name);
            if (!m_target.sslMode.isEmpty())
                db.setConnectOptions(u"sslmode="_s + m_target.sslMode);
        }
        threadConnections.names.push_back(name);
    }
    if (!db.open())
        throw DbError(u"cannot open the database: "_s + db.lastError().text(), db.lastError().nativeErrorCode());
    QStringList setup;
    if (m_target.dialect == Dialect::sqlite)
        setup = {u"PRAGMA journal_mode=WAL"_s, u"PRAGMA foreign_keys=ON"_s, u"PRAGMA busy_timeout=5000"_s,
                 u"PRAGMA synchronous=FULL"_s};
    else
        // No JIT: it compiled the stock list's statement afresh on every run
        // (12 ms of its 70), and the server's statements are all short.
        setup = {u"SET TIME ZONE 'UTC'"_s, u"SET client_min_messages TO WARNING"_s, u"SET jit = off"_s};
    for (const QString &statement : setup) {
        QSqlQuery query(db);
        if (!query.exec(statement))
            throw DbError(u"cannot configure the database: "_s + query.lastError().text(),
                          query.lastError().nativeErrorCode());
    }
    // Commits leave checkpoints to the checkpointer's thread.
    if (m_checkpointer) {
        const QVariant handle = db.driver()->handle();
        if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
            m_checkpointer->watch(*static_cast<sqlite3 *const *>(handle.constData()));
    }
    return db;
}
