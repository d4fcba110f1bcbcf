// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/app/ovraserver.h"

#include "server/app/lanannouncer.h"

#include "server/api/dispatcher.h"
#include "server/api/listcache.h"
#include "server/api/router.h"
#include "server/api/routes.h"
#include "server/api/services.h"
#include "server/auth/authenticator.h"
#include "server/auth/passwordpool.h"
#include "server/auth/ratelimiter.h"
#include "server/db/database.h"
#include "server/db/migrations.h"
#include "server/db/sqlitebackup.h"
#include "server/domain/businessclock.h"
#include "server/http/httpfront.h"
#include "server/mail/outbox.h"
#include "server/seed/demoseed.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QSysInfo>

#include <cstdio>

using namespace Qt::StringLiterals;

// Builds the server from its configuration and keeps it running. start() goes through the steps in
// a fixed order, each using what the ones before it made: the data folder, the database and
// services, the demo data, the routes, the listening socket, and last the timers. The timers fire
// on this object's thread and hand the slow work to the HTTP worker pool. Those jobs use the
// services too, so the pool has to end before the services do.
Q_LOGGING_CATEGORY(lcServer, "ovra.server.start")

OvraServer::OvraServer(ServerConfig config, QObject *parent)
    : QObject(parent), m_config(std::move(config)), m_settings{m_config.signupOpen, m_config.hideCostsFromEmployees,
                                                               m_config.minClientVersion}
{
}

// The announcer goes before the HTTP front, so the network is no longer pointed at a server that
// is closing. What is left is destroyed in reverse order of declaration, which takes m_services
// away before the objects it refers to.
OvraServer::~OvraServer()
{
    m_purge.stop();
    m_announcer.reset();
    // Requests in flight finish before the services they use go away.
    m_http.reset();
}

// The && chain stops at the first step that returns false. Steps such as the migrations report
// trouble by throwing, and the catch turns that into the same false with an error text.
bool OvraServer::start(QString *error)
{
    try {
        return prepareDataFolder(error) && openServices(error) && seedDemo() && buildRoutes() && listen(error) &&
               scheduleHousekeeping();
    } catch (const std::exception &e) {
        *error = QString::fromUtf8(e.what());
        return false;
    }
}

bool OvraServer::prepareDataFolder(QString *error)
{
    // The folder holds the database and the outbox (passwords in mails):
    // created for its owner only. An existing folder is left as the operator
    // set it; the files in it are kept private on their own.
    if (QDir(m_config.dataDir).exists())
        return true;
    if (!QDir().mkpath(m_config.dataDir)) {
        *error = u"cannot create the data folder %1"_s.arg(m_config.dataDir);
        return false;
    }
    // Owner only, 0700 on Unix; the execute bit is what allows entering a folder. This applies to
    // the last folder of the path, not to parents that mkpath() made on the way.
    QFile::setPermissions(m_config.dataDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return true;
}

// The order matters: the lock is taken before the database is opened, and the backup is made
// before the migration. The password pool's second argument is half the workers but at least 2, so
// 16 workers give 8 and 3 give 2.
bool OvraServer::openServices(QString *error)
{
    const auto target = Database::parseUrl(m_config.effectiveDbUrl(), error);
    if (!target)
        return false;
    m_clock = std::make_unique<BusinessClock>(m_config.utcOffsetSeconds);
    if (target->dialect == Database::Dialect::sqlite) {
        // Held while this server uses the file: restore refuses to replace it under us.
        m_servingLock = std::make_unique<ServingLock>(target->sqlitePath);
        if (!m_servingLock->tryLock(ServingLock::Use::serving)) {
            *error = u"%1 is being restored; start the server once that has ended"_s.arg(target->sqlitePath);
            return false;
        }
    }
    // Opened before the backup because the schema version is read through it. The copy must be
    // finished before Migrations::apply() changes anything.
    m_database = std::make_unique<Database>(*target);
    if (target->dialect == Database::Dialect::sqlite && !backUpBeforeMigrating(target->sqlitePath, error))
        return false;
    Migrations::apply(*m_database);
    m_limiter = std::make_unique<RateLimiter>();
    m_auth = std::make_unique<Authenticator>(*m_database, *m_clock, m_config.tokenDays);
    m_outbox = std::make_unique<Outbox>(m_config.effectiveOutboxDir(), m_config.mailFrom);
    // Two hashes at a time (64 MiB each), and no more waiting than would hold
    // half of the request workers.
    m_passwords = std::make_unique<PasswordPool>(2, std::max(2, m_config.workerThreads / 2));
    m_lists = std::make_unique<ListCache>();
    // Services holds references, so it is built last, and the objects behind them must not be
    // replaced while it is in use.
    m_services = std::make_unique<Services>(
        Services{*m_database, m_settings, *m_clock, *m_auth, *m_limiter, *m_outbox, *m_passwords, *m_lists});
    return true;
}

// Copies a SQLite database aside when its schema is older than this server's. True also covers the
// cases where no copy is needed; false stops the start with the database not yet migrated.
bool OvraServer::backUpBeforeMigrating(const QString &path, QString *error)
{
    const int version = Migrations::currentVersion(*m_database);
    if (version == 0 || version >= Migrations::latestVersion())
        return true; // a new database, one already current, or one too new (refused by the migration)
    // Named after the version being migrated to, not the one in the copy: ovra.sqlite going from 5
    // to 7 is kept as ovra.sqlite.before-schema-7.
    const QString copy = u"%1.before-schema-%2"_s.arg(path).arg(Migrations::latestVersion());
    if (QFileInfo::exists(copy))
        return true; // an earlier start wrote it and then stopped before migrating
    QString why;
    if (!SqliteBackup::copy(path, copy, &why)) {
        *error = u"cannot back the database up before migrating it: %1"_s.arg(why);
        return false;
    }
    qCInfo(lcServer, "backed the database (schema %d) up to %s before migrating it", version, qPrintable(copy));
    return true;
}

// Returns true in either case, because a database that already holds data is no reason not to
// serve. It runs before listen(), so no request meets half-made demo data.
bool OvraServer::seedDemo()
{
    if (!m_config.demo)
        return true;
    DemoSeed seed(*m_database, *m_clock, *m_outbox);
    const DemoSeed::Result result = seed.run();
    if (!result.seeded) {
        std::printf("Demo skipped: the database already holds data.\n");
    } else {
        // The one place a password is shown: the demo head's, once.
        std::printf("Demo organisation \"Demo Trading\" created.\n"
                    "Log in as head@demo.example (or 0911000001) with the password: %s\n"
                    "This password is shown only now; it is also in the outbox. "
                    "The manager's and the employee's are in the outbox.\n",
                    qPrintable(result.headPassword));
    }
    // Output to a pipe or a file is buffered, and the process runs on from here; without the flush
    // the password could stay unseen for a long time.
    std::fflush(stdout);
    return true;
}

// The table is filled before the dispatcher is made and before listen() lets requests in; nothing
// here adds to it later.
bool OvraServer::buildRoutes()
{
    m_router = std::make_unique<Router>();
    addAuthRoutes(*m_router);
    addStoreRoutes(*m_router);
    addAdminRoutes(*m_router);
    addCustomerRoutes(*m_router);
    addItemRoutes(*m_router);
    addInventoryRoutes(*m_router);
    addSaleRoutes(*m_router);
    addCreditRoutes(*m_router);
    addCashUpRoutes(*m_router);
    addExportRoutes(*m_router);
    addExpenseRoutes(*m_router);
    addOverviewRoutes(*m_router);
    m_dispatcher = std::make_unique<Dispatcher>(*m_router, *m_services);
    return true;
}

bool OvraServer::listen(QString *error)
{
    // The body memory is widened before it is multiplied: 4096 MiB is 4294967296 bytes, more than
    // a 32-bit int holds.
    m_http = std::make_unique<HttpFront>(
        *m_dispatcher, m_config.workerThreads,
        HttpFront::Limits{unsigned(m_config.maxConnections), unsigned(m_config.maxConnectionsPerAddress),
                          unsigned(m_config.connectionTimeoutSeconds), unsigned(m_config.headTimeoutSeconds),
                          m_config.minBodyRate, qint64(m_config.bodyMemoryMiB) * 1024 * 1024});
    // A certificate path is what switches TLS on; the key file is then required as well.
    if (!m_config.tlsCert.isEmpty()) {
        QFile certFile(m_config.tlsCert);
        QFile keyFile(m_config.tlsKey);
        if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
            *error = u"cannot read --tls-cert or --tls-key"_s;
            return false;
        }
        const QByteArray cert = certFile.readAll();
        const QByteArray key = keyFile.readAll();
        // The key is matched on the start of its marker only, because PEM key labels differ by
        // kind, such as PRIVATE KEY and RSA PRIVATE KEY. Two swapped paths are caught by the
        // certificate's test.
        if (!cert.contains("-----BEGIN CERTIFICATE-----") || !key.contains("-----BEGIN ")) {
            *error = u"--tls-cert or --tls-key does not hold a PEM certificate or key"_s;
            return false;
        }
        m_http->useTls(cert, key);
    } else if (!m_config.listenAddress.isLoopback()) {
        // Only a warning: listening goes ahead, since a TLS proxy in front is a valid setup.
        std::fprintf(stderr,
                     "ovra-server: warning: listening on %s without TLS; put it behind a TLS proxy or pass "
                     "--tls-cert/--tls-key\n",
                     qPrintable(m_config.listenAddress.toString()));
    }
    if (!m_http->listen(m_config.listenAddress, m_config.listenPort, error))
        return false;
    // Asked of the HTTP front rather than the configuration, because with port 0 the system picks
    // one. announce() needs the real number, so it comes after this.
    m_port = m_http->port();
    announce();
    return true;
}

// Returns nothing because a failed announcement must not stop the start.
void OvraServer::announce()
{
    // A server for this computer only is not shown to the network.
    if (m_config.listenAddress.isLoopback())
        return;
    // Without a configured name the tills see the host name of the machine.
    const QString name = m_config.announceName.isEmpty() ? QSysInfo::machineHostName() : m_config.announceName;
    m_announcer = std::make_unique<LanAnnouncer>(LanAnnouncer::Service{name, m_port, !m_config.tlsCert.isEmpty()});
    QString error;
    if (!m_announcer->start(&error)) {
        qCWarning(lcServer, "%s; the server serves without it", qPrintable(error));
        // Frees whatever start() had made before it gave up.
        m_announcer.reset();
    }
}

bool OvraServer::scheduleHousekeeping()
{
    // One hour in milliseconds. The first purge comes an hour after the start, not at once.
    m_purge.setInterval(60 * 60 * 1000);
    connect(&m_purge, &QTimer::timeout, this, [this] {
        // The job holds a plain pointer to the authenticator. It stays valid because the
        // destructor ends m_http, and the pool with it, before m_auth goes.
        Authenticator *auth = m_auth.get();
        m_http->runInPool([auth] {
            // Caught inside the job, so that a failed purge is logged and does not escape into the
            // worker; the next hour tries again.
            try {
                auth->purgeExpired();
            } catch (const std::exception &e) {
                qCWarning(lcServer, "session purge failed: %s", e.what());
            }
        });
    });
    m_purge.start();

    if (!m_config.backupDir.isEmpty()) {
        // Checked often, so that a server restarted more often than the interval still backs up.
        m_backups.setInterval(std::chrono::minutes(10));
        connect(&m_backups, &QTimer::timeout, this, &OvraServer::backUpWhenDue);
        m_backups.start();
        // Checks right away as well, without waiting for the first ten minutes to pass.
        backUpWhenDue();
    }
    return true;
}

// Runs on this object's thread, from start() or the timer. m_backupRunning is set and cleared on
// that thread alone, so it needs no lock.
void OvraServer::backUpWhenDue()
{
    if (m_backupRunning)
        return;
    // Sorted by name in reverse, so the first entry is the newest as long as the names sort by
    // time. A missing or empty folder gives no entries, and a backup is due at once.
    const QFileInfoList copies =
        QDir(m_config.backupDir).entryInfoList({u"ovra-*.sqlite"_s}, QDir::Files, QDir::Name | QDir::Reversed);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // With backupEveryHours at 24, a copy last modified on Monday at 10:00 holds the next one back
    // until Tuesday at 10:00; a check at 09:50 returns here, one at 10:00 goes on.
    if (!copies.isEmpty() &&
        copies.first().lastModified().toUTC().addSecs(qint64(m_config.backupEveryHours) * 3600) > now)
        return;
    // Set before the job is posted, so that a copy taking longer than ten minutes is not joined by
    // a second one.
    m_backupRunning = true;
    // Path, folder and count are copied out here, so the worker does not reach into this object
    // while it runs.
    const QString path = m_database->target().sqlitePath;
    const QString folder = m_config.backupDir;
    const int keep = m_config.backupKeep;
    // Turns null when the server object is destroyed, which the queued call below checks before it
    // touches the flag.
    QPointer<OvraServer> self(this);
    // On a worker: the copy reads the whole database, and requests go on meanwhile.
    m_http->runInPool([self, path, folder, keep, now] {
        QString error;
        if (const auto copy = SqliteBackup::rotate(path, folder, keep, now, &error))
            qCInfo(lcServer, "backed the database up to %s", qPrintable(*copy));
        else
            qCWarning(lcServer, "scheduled backup failed: %s", qPrintable(error));
        // Goes back to the application's thread to clear the flag, after a failure as well as a
        // success. A failed backup adds no newer copy, so the next check finds it still due and
        // tries again.
        QMetaObject::invokeMethod(
            qApp,
            [self] {
                if (self)
                    self->m_backupRunning = false;
            },
            Qt::QueuedConnection);
    });
}
