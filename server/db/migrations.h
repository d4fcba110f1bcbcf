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
    static int latestVersion();
    /// Returns the version the database had before; throws DbError on failure.
    static int apply(Database &database);
    static QString forDialect(const QString &statement, Database::Dialect dialect);
};
