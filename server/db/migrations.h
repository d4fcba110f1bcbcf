// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "server/db/database.h"

#include <QString>
#include <QStringList>

#include <vector>

/// The numbered schema changes, written once for both dialects (type names are
/// filled in per dialect). apply() runs the missing ones in order, each in its
/// own transaction together with the version it reaches; it refuses a database
/// whose schema is newer than this server.
class Migrations
{
public:
    struct Step
    {
        int version;
        QStringList statements;
    };

    static const std::vector<Step> &steps();
    /// Indexes that steps replaced, dropped (if still there) after the steps, each
    /// statement on its own outside a transaction: SQLite fails to drop a large
    /// index inside one (SQLITE_FULL from the statement journal that the
    /// connection's spill setting keeps in memory), and a drop that did not
    /// happen is simply done at the next start.
    static const QStringList &retiredIndexes();
    static int latestVersion();
    /// Returns the version the database had before; throws DbError on failure, and on a database
    /// written by a newer server (newerSchemaText). On PostgreSQL the whole run holds an advisory
    /// lock, so servers starting together on one database migrate it once.
    static int apply(Database &database);
    /// The version the database is at now, 0 for an empty one; throws DbError.
    static int currentVersion(Database &database);
    /// What a server says of a database whose schema is newer than its own.
    static QString newerSchemaText(int version);
    static QString forDialect(const QString &statement, Database::Dialect dialect);
};
