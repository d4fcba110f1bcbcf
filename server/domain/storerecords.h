// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/domainenums.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <optional>

/// The stores of an organisation and who works in them: names are unique per
/// organisation whatever their case, and a store is never removed.
class StoreRecords
{
public:
    /// 409 when another store of the organisation has this name (any case).
    static void requireFreeName(const QSqlDatabase &db, qint64 orgId, const QString &name, qint64 exceptId);
    static qint64 create(const QSqlDatabase &db, qint64 orgId, const QString &name,
                         const std::optional<QString> &address, StoreType type, const QDateTime &at);

    struct Change
    {
        QString name;
        StoreType type = StoreType::shop;
        bool setAddress = false;
        std::optional<QString> address;
    };
    static void update(const QSqlDatabase &db, qint64 storeId, const Change &change);

    static bool worksIn(const QSqlDatabase &db, qint64 adminId, qint64 storeId);
    static void addMember(const QSqlDatabase &db, qint64 adminId, qint64 storeId, const QDateTime &at);
    /// Whether the admin worked there: one statement decides and removes, so no
    /// second request can slip between.
    static bool removeMember(const QSqlDatabase &db, qint64 adminId, qint64 storeId);
    /// Every store of the admin (an account being deleted).
    static void removeMemberships(const QSqlDatabase &db, qint64 adminId);
};
