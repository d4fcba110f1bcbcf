// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/app/databasecommand.h"

#include "server/db/database.h"
#include "server/db/dberror.h"
#include "server/db/migrations.h"
#include "server/db/sqlitebackup.h"
#include "server/domain/businessclock.h"
#include "server/seed/benchseed.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>

// Carries out the commands that work on the database without serving requests: backup, restore and
// filling an empty database for benchmarks. Both functions resolve the configured URL to a target
// first and return 2 when that fails, before anything is touched. Backup and restore then work on
// the SQLite file by its path, while the bench seed opens a Database and migrates it. Results go
// to stdout and errors to stderr, and the return value is meant as the exit status.
int runDatabaseCommand(const ServerConfig &config)
{
    QString error;
    const auto target = Database::parseUrl(config.effectiveDbUrl(), &error);
    if (!target) {
        std::fprintf(stderr, "ovra-server: %s\n", qPrintable(error));
        return 2;
    }
    if (target->dialect != Database::Dialect::sqlite) {
        std::fprintf(stderr, "ovra-server: backup and restore copy a SQLite database; back PostgreSQL up with "
                             "pg_dump and restore it with pg_restore\n");
        return 2;
    }
    // Whatever is not a backup falls through to the restore below, so callers must come here with
    // one of these two commands only.
    if (config.command == ServerConfig::Command::backup) {
        if (!SqliteBackup::copy(target->sqlitePath, config.commandFile, &error)) {
            std::fprintf(stderr, "ovra-server: %s\n", qPrintable(error));
            return 1;
        }
        std::printf("Backed up %s to %s.\n", qPrintable(target->sqlitePath), qPrintable(config.commandFile));
        return 0;
    }
    // Filled by restore() with the place of the replaced database; while it is empty the second
    // message is left out.
    QString keptAs;
    if (!SqliteBackup::restore(config.commandFile, target->sqlitePath, &keptAs, &error)) {
        std::fprintf(stderr, "ovra-server: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("Restored %s into %s.\n", qPrintable(config.commandFile), qPrintable(target->sqlitePath));
    if (!keptAs.isEmpty())
        std::printf("The database it replaced is kept as %s.\n", qPrintable(keptAs));
    return 0;
}

int runBenchSeed(const ServerConfig &config)
{
    QString error;
    const auto target = Database::parseUrl(config.effectiveDbUrl(), &error);
    if (!target) {
        std::fprintf(stderr, "ovra-server: %s\n", qPrintable(error));
        return 2;
    }
    // SQLite creates a missing file but not a missing folder. mkpath() also succeeds when the
    // folder is already there.
    if (target->dialect == Database::Dialect::sqlite && !QDir().mkpath(QFileInfo(target->sqlitePath).path())) {
        std::fprintf(stderr, "ovra-server: cannot create the folder of %s\n", qPrintable(target->sqlitePath));
        return 1;
    }
    // Relies on config.benchSize being a size that BenchSeed::size() knows.
    const BenchSeed::Size size = *BenchSeed::size(config.benchSize);
    const BusinessClock clock(config.utcOffsetSeconds);
    try {
        Database database(*target);
        // The seed needs the tables, so the schema comes first. The timer starts after it, and the
        // printed time covers the seeding alone.
        Migrations::apply(database);
        QElapsedTimer took;
        took.start();
        const BenchSeed::Result result = BenchSeed(database, clock, size).run();
        // The schema has been brought up to date by now even when the seed declines to fill the
        // database.
        if (!result.seeded) {
            std::fprintf(stderr, "ovra-server: the database already holds data; --bench-seed fills an empty one\n");
            return 1;
        }
        // The elapsed milliseconds are divided as a double to keep the fraction: 2500 prints as
        // 2.5 s.
        std::printf("Bench organisation \"Bench Chain\" (%s) created in %.1f s: %d items, %d stores, %d stock rows, "
                    "%d sales over three years, %d staff, %d customers, %d expenses.\n"
                    "Every account's password: %s\n"
                    "Head: %s; employee of one shop: %s (%lld stock rows).\n"
                    "Busiest day: %s with %d sales.\n",
                    size.name, double(took.elapsed()) / 1000.0, size.items, size.stores, size.stockRows, size.sales,
                    size.staff, size.customers, size.expenses, qPrintable(result.password),
                    qPrintable(result.headEmail), qPrintable(result.memberEmail), qlonglong(result.memberRows),
                    qPrintable(result.busiestDay.toString(Qt::ISODate)), result.busiestDaySales);
        return 0;
    } catch (const DbError &failure) {
        std::fprintf(stderr, "ovra-server: %s\n", failure.what());
        return 1;
    }
}
