// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/serverlauncher.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#if defined(Q_OS_LINUX)
#include <csignal>
#include <sys/prctl.h>
#endif

using namespace Qt::StringLiterals;

// Construction stores the options and, through the QTemporaryDir member, makes the folder that
// holds the data and the log. start() creates the database when needed, launches the process and
// reads its port and demo password from standard output. stop() and kill() end the process but
// leave folder, database and collected output, so start() can follow either on the same data. The
// destructor removes the rest.
ServerLauncher::ServerLauncher(Options options) : m_options(std::move(options))
{
}

ServerLauncher::~ServerLauncher()
{
    // The server has to be gone before its database is dropped; the folder goes last, when the
    // members are destroyed.
    stop();
    dropPgDatabase();
}

QString ServerLauncher::serverExecutable()
{
    const QString fromEnv = qEnvironmentVariable("OVRA_SERVER_EXE");
    if (!fromEnv.isEmpty())
        return fromEnv;
    // The path fixed at build time by the macro, used when the variable of the same name is unset
    // or empty.
    return QStringLiteral(OVRA_SERVER_EXE);
}

ServerLauncher::Backend ServerLauncher::backendFromEnvironment()
{
    // The comparison is exact: "Postgres" or an unset variable gives SQLite.
    return qEnvironmentVariable("OVRA_TEST_BACKEND") == u"postgres"_s ? Backend::postgres : Backend::sqlite;
}

bool ServerLauncher::postgresAvailable()
{
    return !qEnvironmentVariable("OVRA_TEST_PG_URL").isEmpty();
}

QString ServerLauncher::databaseUrl() const
{
    if (m_options.backend == Backend::postgres) {
        const QUrl url(qEnvironmentVariable("OVRA_TEST_PG_URL"));
        return u"postgres://%1@%2:%3/%4"_s.arg(url.userName(), url.host()).arg(url.port(5432)).arg(m_pgDatabase);
    }
    return u"sqlite:"_s + QDir(dataDir()).filePath(u"ovra.sqlite"_s);
}

QString ServerLauncher::dataDir() const
{
    return m_dir.filePath(u"data"_s);
}

QString ServerLauncher::outboxDir() const
{
    return QDir(dataDir()).filePath(u"outbox"_s);
}

qint64 ServerLauncher::processId() const
{
    return m_process && m_process->state() == QProcess::Running ? m_process->processId() : -1;
}

QString ServerLauncher::logFile() const
{
    return m_dir.filePath(u"server.log"_s);
}

QUrl ServerLauncher::baseUrl() const
{
    return QUrl(u"http://127.0.0.1:%1/api"_s.arg(m_port));
}

bool ServerLauncher::onMaintenance(const QString &statement, QString *error)
{
    const QUrl url(qEnvironmentVariable("OVRA_TEST_PG_URL"));
    // A name of its own for each call, because Qt replaces an existing connection when a name is
    // reused.
    const QString connection = u"ovra-maintenance-"_s + QUuid::createUuid().toString(QUuid::Id128);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QPSQL"_s, connection);
        db.setHostName(url.host());
        db.setPort(url.port(5432));
        db.setUserName(url.userName());
        // Drops the leading slash: the path "/postgres" names the database "postgres".
        db.setDatabaseName(url.path().mid(1));
        QSqlQuery query(db);
        ok = db.open() && query.exec(statement);
        if (!ok && error)
            *error = db.isOpen() ? query.lastError().text() : db.lastError().text();
    }
    // The inner scope has ended, so the query and the handle are destroyed; removing a connection
    // while they exist makes Qt warn and leaves the query invalid.
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

QString ServerLauncher::scratchDatabaseName(const QString &prefix)
{
    // Random hex of our own, never outside input, so it may stand in a statement.
    return prefix + QUuid::createUuid().toString(QUuid::Id128).left(16);
}

bool ServerLauncher::createPgDatabase()
{
    m_pgDatabase = scratchDatabaseName(u"ovra_test_"_s);
    if (onMaintenance(u"CREATE DATABASE "_s + m_pgDatabase, &m_error))
        return true;
    // An empty name means there is no database of ours: the destructor then drops nothing and the
    // next start() tries again.
    m_pgDatabase.clear();
    return false;
}

void ServerLauncher::dropPgDatabase()
{
    if (m_pgDatabase.isEmpty())
        return;
    // FORCE ends sessions still connected, which would otherwise make PostgreSQL refuse the drop.
    onMaintenance(u"DROP DATABASE IF EXISTS "_s + m_pgDatabase + u" WITH (FORCE)"_s);
    m_pgDatabase.clear();
}

bool ServerLauncher::start()
{
    if (!m_dir.isValid()) {
        m_error = u"no temporary folder"_s;
        return false;
    }
    // Port 0 lets the system pick a free port; the real one is read from the server's output
    // below.
    QStringList arguments{u"--listen"_s, u"127.0.0.1:0"_s, u"--data-dir"_s, dataDir()};
    if (m_options.backend == Backend::postgres) {
        if (!postgresAvailable()) {
            m_error = u"OVRA_TEST_PG_URL is not set"_s;
            return false;
        }
        // After stop() or kill() the name is still set, so a restart finds its earlier data.
        if (m_pgDatabase.isEmpty() && !createPgDatabase())
            return false;
        arguments << u"--db"_s << databaseUrl();
    }
    if (m_options.demo)
        arguments << u"--demo"_s;
    arguments << m_options.extraArguments;

    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    // Goes to a file, apart from the output parsed below; each start truncates it, so the log
    // covers the latest run.
    m_process->setStandardErrorFile(logFile());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The server's options come from the arguments only.
    for (const QString &key : environment.keys()) {
        if (key.startsWith(u"OVRA_SERVER_"_s))
            environment.remove(key);
    }
    m_process->setProcessEnvironment(environment);
#if defined(Q_OS_LINUX)
    // A test that crashes or is killed runs no destructor: the server then goes with it
    // rather than live on, holding its port and folder.
    m_process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
    // On Linux the death signal set above is tied to the thread that makes this call, so that
    // thread must outlive the server.
    m_process->start(serverExecutable(), arguments);
    if (!m_process->waitForStarted(10000)) {
        m_error = u"cannot start "_s + serverExecutable() + u": "_s + m_process->errorString();
        return false;
    }
    // Requiring "/api" after the digits keeps a port cut off between two reads from matching:
    // "…:49" waits until "152/api" arrives, giving 49152.
    static const QRegularExpression listening(u"listening on http://[^:]+:(\\d+)/api"_s);
    QDeadlineTimer deadline(60000);
    const qsizetype startedAt = m_stdout.size(); // a restart prints its own port
    while (!deadline.hasExpired()) {
        if (!m_process->waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())))) {
            // A false return is either a timeout or the end of the process; only the latter leaves
            // the loop early.
            if (m_process->state() != QProcess::Running)
                break;
            continue;
        }
        m_stdout += QString::fromUtf8(m_process->readAllStandardOutput());
        // Searches all text since this start, not just the last chunk, as the line may arrive in
        // pieces.
        const auto match = listening.match(m_stdout, startedAt);
        if (match.hasMatch()) {
            m_port = quint16(match.captured(1).toUInt());
            return true;
        }
    }
    QFile log(m_dir.filePath(u"server.log"_s));
    log.open(QIODevice::ReadOnly);
    m_error = u"ovra-server did not start: "_s + QString::fromUtf8(log.readAll().right(2000));
    return false;
}

void ServerLauncher::stop()
{
    if (!m_process)
        return;
    if (m_process->state() == QProcess::Running) {
        m_process->terminate();
        if (!m_process->waitForFinished(15000)) {
            // Fifteen seconds for an orderly exit, then by force.
            m_process->kill();
            m_process->waitForFinished(5000);
        }
    }
    m_process.reset();
}

void ServerLauncher::kill()
{
    if (!m_process)
        return;
    m_process->kill();
    m_process->waitForFinished(10000);
    m_process.reset();
}

QString ServerLauncher::demoHeadPassword() const
{
    // Searches what start() collected up to the listening line, from the first run on, so the
    // password is still found after a restart; empty without a match.
    static const QRegularExpression line(u"with the password: (\\S+)"_s);
    return line.match(m_stdout).captured(1);
}

QString ServerLauncher::mailedPassword(const QString &email) const
{
    QDir outbox(outboxDir());
    const QStringList files = outbox.entryList({u"*.eml"_s}, QDir::Files, QDir::Name);
    static const QRegularExpression password(u"^Password: (\\S+)\\r?$"_s, QRegularExpression::MultilineOption);
    QString found;
    for (const QString &name : files) {
        QFile file(outbox.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        if (!text.contains(u"\r\nTo: "_s + email + u"\r\n"_s))
            continue;
        const auto match = password.match(text);
        if (match.hasMatch())
            found = match.captured(1); // names sort by time: the last one wins
    }
    return found;
}
