// SPDX-License-Identifier: GPL-3.0-or-later
// Backups and upgrades: a copy taken while sales are recorded holds every sale answered before
// it began, restore puts it back only while no server runs, a newer database is refused, an older
// one is copied before it is migrated, and servers starting together on PostgreSQL migrate once.
#include "server/db/database.h"
#include "server/db/migrations.h"
#include "server/db/sql.h"
#include "server/db/sqlitebackup.h"
#include "tests/support/apiprobe.h"
#include "tests/support/serverlauncher.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QProcess>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <thread>

using namespace Qt::StringLiterals;

namespace {

// Drives ovra-server as a child process and checks what it leaves behind, through its HTTP
// interface, its exit code and error text, and direct SQL on the files. Commands that end by
// themselves go through runServer, while tests that need a serving process hold a ServerLauncher.
// The load comes from Seller objects that live on the test's own thread, so they only make
// progress while a waiting macro runs the event loop. Look reads a finished SQLite file, and
// makeDatabaseAt prepares one at a chosen schema version before a server or command is pointed at
// it.
struct Run
{
    // Stays -1 when the process did not start, did not end in time or crashed, so it can't be
    // mistaken for one of the exit codes the tests expect.
    int exitCode = -1;
    QString out;
    QString err;
};

/// Runs ovra-server with `arguments` to its end.
Run runServer(const QStringList &arguments)
{
    QProcess process;
    process.start(ServerLauncher::serverExecutable(), arguments);
    Run run;
    // Blocks this thread for up to two minutes without running its event loop, so no Seller
    // advances during the call. On failure the default Run goes back with empty texts.
    if (!process.waitForFinished(120000))
        return run;
    // After a crash exitCode() means nothing, so -1 is put in its place.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

/// One keep-alive connection that records sales one after the other for as long as it is asked.
class Seller : public QObject
{
public:
    // The list behind `answered` is shared by all sellers and must outlive them. It needs no lock
    // because every append happens in a slot on the one test thread.
    Seller(quint16 port, QByteArray request, QList<std::pair<int, qint64>> *answered)
        : m_request(std::move(request)), m_answered(answered)
    {
        connect(&m_socket, &QTcpSocket::connected, this, [this] { sendNext(); });
        connect(&m_socket, &QTcpSocket::readyRead, this, [this] { read(); });
        // A lost connection will bring no more answers, so the seller counts as idle; otherwise
        // the test would wait for it until its time-out.
        connect(&m_socket, &QTcpSocket::disconnected, this, [this] {
            m_waiting = false;
            m_stopping = true;
        });
        m_socket.connectToHost(u"127.0.0.1"_s, port);
    }
    // Only prevents the next request. One already sent is still awaited, and its sale is still
    // recorded when the answer comes.
    void stop() { m_stopping = true; }
    // True once no request is outstanding and none will follow; from then on this seller adds
    // nothing to the shared list.
    bool idle() const { return m_stopping && !m_waiting; }

private:
    void sendNext()
    {
        if (m_stopping)
            return;
        m_waiting = true;
        m_socket.write(m_request);
    }
    // May be called with any fragment of an answer. It returns until the head and the whole body
    // are in the buffer, then records the sale and sends the next request, so at most one request
    // is under way per connection.
    void read()
    {
        m_buffer += m_socket.readAll();
        const qsizetype headEnd = m_buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        // Lowercased so the header name matches in any case; this is also why the status line is
        // compared with "http/1.1" below.
        const QByteArray head = m_buffer.left(headEnd).toLower();
        const qsizetype at = head.indexOf("content-length:");
        // 15 is the length of "content-length:". From "content-length: 42" the cut leaves " 42",
        // which trims and converts to 42. Without the header the body counts as empty.
        const qsizetype length =
            at < 0 ? 0 : head.mid(at + 15, head.indexOf("\r\n", at) - at - 15).trimmed().toLongLong();
        // The 4 is the blank line "\r\n\r\n" that ends the head: a head of 120 bytes and a body of
        // 42 need 166 bytes in the buffer.
        if (m_buffer.size() < headEnd + 4 + length)
            return;
        const QByteArray body = m_buffer.mid(headEnd + 4, length);
        m_buffer.remove(0, headEnd + 4 + length);
        // Any other status is not recorded, but the seller goes on with the next request all the
        // same.
        if (head.startsWith("http/1.1 201")) {
            const int id = QJsonDocument::fromJson(body).object().value(u"data"_s).toObject().value(u"id"_s).toInt();
            // The time is taken when the answer is read here, which is after the server sent it.
            // An entry stamped before some moment was therefore truly answered before that moment.
            m_answered->append({id, QDateTime::currentMSecsSinceEpoch()});
        }
        // Cleared before sendNext(), which sets it again if a request goes out. When stopping it
        // stays false, and that makes idle() true.
        m_waiting = false;
        sendNext();
    }

    QTcpSocket m_socket;
    QByteArray m_request;
    QByteArray m_buffer;
    QList<std::pair<int, qint64>> *m_answered;
    bool m_stopping = false;
    bool m_waiting = false;
};

QString today()
{
    // The date at UTC+3, whatever the zone of the machine: at 22:30 UTC on 1 May this gives 2 May.
    return QDateTime::currentDateTimeUtc().toOffsetFromUtc(3 * 3600).date().toString(Qt::ISODate);
}

/// A named connection to one SQLite file, for looking into a copy.
class Look
{
public:
    // The random connection name lets several Looks exist side by side, since Qt replaces a
    // connection that is added again under the same name.
    explicit Look(const QString &path) : m_name(QUuid::createUuid().toString())
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_name);
        db.setDatabaseName(path);
        m_open = db.open();
    }
    // Qt wants no handle or query left on a connection when it is removed. The methods keep theirs
    // local, so none outlives its call.
    ~Look() { QSqlDatabase::removeDatabase(m_name); }
    bool open() const { return m_open; }
    // The first column of the first row, or an invalid QVariant when the statement fails or finds
    // nothing; that then converts to an empty string or 0.
    QVariant one(const QString &statement) const
    {
        QSqlQuery query(QSqlDatabase::database(m_name));
        return query.exec(statement) && query.next() ? query.value(0) : QVariant();
    }
    // A failed statement gives an empty set, the same as no rows.
    QSet<int> ids(const QString &statement) const
    {
        QSet<int> out;
        QSqlQuery query(QSqlDatabase::database(m_name));
        if (query.exec(statement))
            while (query.next())
                out.insert(query.value(0).toInt());
        return out;
    }

private:
    QString m_name;
    bool m_open = false;
};

/// A SQLite database at the newest schema, under `path`, with its version then set to `version`.
void makeDatabaseAt(const QString &path, int version)
{
    // SQLite creates a missing file but not a missing folder.
    QDir().mkpath(QFileInfo(path).path());
    {
        Database::Target target;
        target.sqlitePath = path;
        Database database(target);
        // There are no steps beyond the newest, so a version above it gets the newest schema and
        // only the recorded number is raised.
        if (version >= Migrations::latestVersion()) {
            Migrations::apply(database);
            Sql::execFixed(database.connection(), u"UPDATE schema_version SET version = %1"_s.arg(version));
            return;
        }
        // The schema as a server of that version left it, so the newer steps run on it for real.
        const QSqlDatabase db = database.connection();
        Sql::execFixed(db, u"CREATE TABLE schema_version (version INTEGER NOT NULL)"_s);
        for (const Migrations::Step &step : Migrations::steps()) {
            // Stopping at the first higher step relies on steps() being in ascending order of
            // version.
            if (step.version > version)
                break;
            for (const QString &statement : step.statements)
                Sql::execFixed(db, Migrations::forDialect(statement, Database::Dialect::sqlite));
        }
        Sql::execFixed(db, u"INSERT INTO schema_version (version) VALUES (%1)"_s.arg(version));
    }
}

} // namespace

class TestServerBackup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Sells over 64 connections, runs the backup command in the middle, then restores into an
    // empty folder and compares the copy with what the clients were told.
    void aBackupUnderLoadLosesNothingAnswered()
    {
        // The 64 sellers and this test's own client come from one address.
        ServerLauncher server(ServerLauncher::Options{
            ServerLauncher::Backend::sqlite, true, {u"--max-connections-per-address"_s, u"100"_s}});
        QVERIFY2(server.start(), qPrintable(server.errorText()));
        ApiProbe probe(server.baseUrl());
        const QString head = probe.login(u"head@demo.example"_s, server.demoHeadPassword());
        const int central = 1;
        const int item = probe.call("POST", u"/items"_s, {{u"name"_s, u"Backup item"_s}}, head)
                             .data.toObject()
                             .value(u"id"_s)
                             .toInt();
        // Each sale takes one unit, so the stock has to outlast every sale made during the test.
        const double stocked = 100000;
        QCOMPARE(probe
                     .call("POST", u"/inventory"_s,
                           {{u"store_id"_s, central}, {u"item_id"_s, item}, {u"quantity"_s, stocked}, {u"price"_s, 5}},
                           head)
                     .status,
                 201);

        const QByteArray body = ApiProbe::json({{u"item_id"_s, item},
                                                {u"store_id"_s, central},
                                                {u"quantity"_s, 1},
                                                {u"price"_s, 7},
                                                {u"date"_s, today()}});
        const QByteArray request = "POST /api/sales HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                                   "app_version: 1.0.5\r\nauthorization: Bearer " +
                                   head.toUtf8() + "\r\nContent-Length: " + QByteArray::number(body.size()) +
                                   "\r\n\r\n" + body;
        QList<std::pair<int, qint64>> answered;
        std::vector<std::unique_ptr<Seller>> sellers;
        for (int i = 0; i < 64; ++i)
            sellers.push_back(std::make_unique<Seller>(server.port(), request, &answered));
        QTRY_VERIFY_WITH_TIMEOUT(answered.size() >= 300, 60000);

        // The backup starts while the 64 go on selling; what was answered before it must be in it.
        const QString copy = QDir(server.dataDir()).filePath(u"../copy.sqlite"_s);
        QProcess backup;
        // Read before the process is started, so no sale stamped earlier can have been answered
        // after the copy began.
        const qint64 began = QDateTime::currentMSecsSinceEpoch();
        backup.start(ServerLauncher::serverExecutable(), {u"backup"_s, copy, u"--data-dir"_s, server.dataDir()});
        // Polled instead of using waitForFinished(), which would block the event loop and leave
        // the sellers silent during the backup.
        QTRY_VERIFY_WITH_TIMEOUT(backup.state() == QProcess::NotRunning, 120000);
        QCOMPARE(backup.exitCode(), 0);
        const qsizetype answeredByTheEnd = answered.size();
        // A hundred more answers after the backup ended show that the server kept recording sales.
        QTRY_VERIFY_WITH_TIMEOUT(answered.size() >= answeredByTheEnd + 100, 60000);
        for (auto &seller : sellers)
            seller->stop();
        // The answers still under way must arrive first, as they append to the list that is read
        // next.
        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(sellers.begin(), sellers.end(), [](const auto &s) { return s->idle(); }),
                                 60000);
        QSet<int> before;
        for (const auto &[id, at] : answered)
            if (at < began)
                before.insert(id);
        QVERIFY(before.size() >= 300);

        // Not while the server uses the database.
        const Run refused = runServer({u"restore"_s, copy, u"--data-dir"_s, server.dataDir()});
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.err.contains(u"a server is using"_s), qPrintable(refused.err));

        QTemporaryDir fresh;
        const Run restored = runServer({u"restore"_s, copy, u"--data-dir"_s, fresh.path()});
        QVERIFY2(restored.exitCode == 0, qPrintable(restored.err));
        Look look(fresh.filePath(u"ovra.sqlite"_s));
        QVERIFY(look.open());
        QCOMPARE(look.one(u"PRAGMA integrity_check"_s).toString(), u"ok"_s);
        const QSet<int> kept = look.ids(u"SELECT id FROM sale WHERE item_id = %1"_s.arg(item));
        // A superset is enough: sales recorded while the copy was being made may be in it or not.
        QVERIFY2(kept.contains(before),
                 qPrintable(u"%1 answered before, %2 kept"_s.arg(before.size()).arg(kept.size())));
        const double held =
            look.one(u"SELECT quantity FROM inventory WHERE store_id = %1 AND item_id = %2"_s.arg(central).arg(item))
                .toDouble();
        // Ties the stock to the sales inside the copy: with 450 sales kept, 99550 must be left. A
        // copy that mixed two moments would break this.
        QCOMPARE(held, stocked - kept.size());

        // A restored folder serves.
        ServerLauncher again(ServerLauncher::Options{
            ServerLauncher::Backend::sqlite, false, {u"--db"_s, u"sqlite:"_s + fresh.filePath(u"ovra.sqlite"_s)}});
        QVERIFY2(again.start(), qPrintable(again.errorText()));
        ApiProbe second(again.baseUrl());
        QVERIFY(!second.login(u"head@demo.example"_s, server.demoHeadPassword()).isEmpty());
    }

    // DIR in an argument stands for the temporary folder, which exists only once the row runs. The
    // rows expect 2 for a command line that can't be carried out as given and 1 when the files are
    // at fault.
    void aBackupNamesWhatItCannotDo_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("says");
        QTest::addRow("PostgreSQL") << QStringList{u"backup"_s, u"x.sqlite"_s, u"--db"_s, u"postgres://u@h/db"_s} << 2
                                    << u"back PostgreSQL up with pg_dump"_s;
        QTest::addRow("no database") << QStringList{u"backup"_s, u"x.sqlite"_s, u"--data-dir"_s, u"DIR/none"_s} << 1
                                     << u"there is no database at"_s;
        QTest::addRow("not a database") << QStringList{u"restore"_s, u"DIR/junk"_s, u"--data-dir"_s, u"DIR"_s} << 1
                                        << u"is not a whole database"_s;
        QTest::addRow("an unknown command") << QStringList{u"copy"_s, u"x"_s} << 2 << u"expected \"backup FILE\""_s;
        QTest::addRow("scheduled copies of PostgreSQL")
            << QStringList{u"--backup-dir"_s, u"DIR/b"_s, u"--db"_s, u"postgres://u@h/db"_s} << 2
            << u"--backup-dir copies a SQLite database"_s;
    }

    void aBackupNamesWhatItCannotDo()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, says);
        QTemporaryDir dir;
        QFile junk(dir.filePath(u"junk"_s));
        // 8192 bytes of 'x' make a file that exists and has a plausible size but no SQLite header.
        QVERIFY(junk.open(QIODevice::WriteOnly) && junk.write(QByteArray(8192, 'x')) == 8192);
        junk.close();
        for (QString &argument : arguments)
            argument.replace(u"DIR"_s, dir.path());
        const Run run = runServer(arguments);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.contains(says), qPrintable(run.err));
    }

    void aNewerDatabaseIsRefused()
    {
        QTemporaryDir dir;
        const int newer = Migrations::latestVersion() + 1;
        makeDatabaseAt(dir.filePath(u"ovra.sqlite"_s), newer);
        // Port 0 lets the system choose a free one. The server must end by itself here; if it went
        // on to serve, runServer would give up after two minutes with -1.
        const Run run = runServer({u"--data-dir"_s, dir.path(), u"--listen"_s, u"127.0.0.1:0"_s});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(u"This database was written by a newer ovra-server (schema %1); install that "
                                  "version or newer."_s.arg(newer)),
                 qPrintable(run.err));
        // Nor is such a copy restored.
        QTemporaryDir target;
        const Run restore = runServer({u"restore"_s, dir.filePath(u"ovra.sqlite"_s), u"--data-dir"_s, target.path()});
        QCOMPARE(restore.exitCode, 1);
        QVERIFY(!QFileInfo::exists(target.filePath(u"ovra.sqlite"_s)));
    }

    void anOlderDatabaseIsCopiedBeforeItIsMigrated()
    {
        // The newest step only creates indexes that may be there already, so it can run again.
        const int older = Migrations::latestVersion() - 1;
        ServerLauncher server(ServerLauncher::Options{ServerLauncher::Backend::sqlite, false, {}});
        // Has to be in place before start(), because starting is what makes the copy and migrates.
        makeDatabaseAt(QDir(server.dataDir()).filePath(u"ovra.sqlite"_s), older);
        QVERIFY2(server.start(), qPrintable(server.errorText()));
        // The name carries the version being migrated to, while the content has the one before:
        // with 7 as the newest, "before-schema-7" holds schema 6.
        const QString copy =
            QDir(server.dataDir()).filePath(u"ovra.sqlite.before-schema-%1"_s.arg(Migrations::latestVersion()));
        QString error;
        QCOMPARE(SqliteBackup::schemaVersion(copy, &error), std::optional<int>(older));
        QCOMPARE(SqliteBackup::schemaVersion(QDir(server.dataDir()).filePath(u"ovra.sqlite"_s), &error),
                 std::optional<int>(Migrations::latestVersion()));
    }

    void scheduledCopiesKeepTheNewest()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"ovra.sqlite"_s);
        makeDatabaseAt(path, Migrations::latestVersion());
        const QString folder = dir.filePath(u"backups"_s);
        const QDateTime first(QDate(2027, 1, 1), QTime(3, 0), Qt::UTC);
        QString error;
        // Four daily copies with room for two: those of 1 and 2 January go, those of 3 and 4
        // January stay.
        for (int day = 0; day < 4; ++day)
            QVERIFY2(SqliteBackup::rotate(path, folder, 2, first.addDays(day), &error), qPrintable(error));
        QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name),
                 (QStringList{u"ovra-20270103-030000.sqlite"_s, u"ovra-20270104-030000.sqlite"_s}));
        // Copies hold the whole database, so neither the group nor others may read the folder.
        QCOMPARE(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    }

    void serversStartingTogetherMigrateOnce()
    {
        if (!ServerLauncher::postgresAvailable())
            QSKIP("No PostgreSQL cluster for this run (OVRA_TEST_PG_URL is not set).");
        const QUrl url(qEnvironmentVariable("OVRA_TEST_PG_URL"));
        const QString name = ServerLauncher::scratchDatabaseName(u"ovra_migrate_"_s);
        QVERIFY(ServerLauncher::onMaintenance(u"CREATE DATABASE "_s + name));
        Database::Target target;
        target.dialect = Database::Dialect::postgres;
        target.host = url.host();
        target.port = url.port(5432);
        target.user = url.userName();
        target.name = name;
        {
            Database first(target);
            Database second(target);
            QList<QString> failures;
            QMutex guard;
            // Exceptions are caught inside the thread because one that left it would end the whole
            // test program. The mutex is needed as both threads may append.
            const auto migrate = [&](Database &database) {
                try {
                    Migrations::apply(database);
                } catch (const std::exception &e) {
                    QMutexLocker lock(&guard);
                    failures << QString::fromUtf8(e.what());
                }
            };
            std::thread a(migrate, std::ref(first));
            std::thread b(migrate, std::ref(second));
            a.join();
            b.join();
            // Read without the mutex, since both threads have been joined.
            QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u"; "_s)));
            QCOMPARE(Migrations::currentVersion(first), Migrations::latestVersion());
            Sql rows(first.connection(), u"SELECT COUNT(*) FROM schema_version"_s);
            rows.exec().next();
            // A single row means the version was recorded once, not by each of the two.
            QCOMPARE(rows.id(0), 1);
        }
        ServerLauncher::onMaintenance(u"DROP DATABASE IF EXISTS "_s + name + u" WITH (FORCE)"_s);
    }
};

QTEST_GUILESS_MAIN(TestServerBackup)
#include "tst_serverbackup.moc"
