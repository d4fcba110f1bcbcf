// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/app/databasecommand.h"

#include "server/db/database.h"
#include "server/db/sqlitebackup.h"

#include <cstdio>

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
    if (config.command == ServerConfig::Command::backup) {
        if (!SqliteBackup::copy(target->sqlitePath, config.commandFile, &error)) {
            std::fprintf(stderr, "ovra-server: %s\n", qPrintable(error));
            return 1;
        }
        std::printf("Backed up %s to %s.\n", qPrintable(target->sqlitePath), qPrintable(config.commandFile));
        return 0;
    }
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
