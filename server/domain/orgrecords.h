// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/domainenums.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

struct Caller;

/// Lookups of records referenced by a request, always within the caller's
/// organisation: another organisation's record, and an inactive one, answer
/// exactly like a missing one (404 with the documented text).
class OrgRecords
{
public:
    struct Store
    {
        qint64 id = 0;
        QString name;
        StoreType type = StoreType::shop;
    };
    struct Item
    {
        qint64 id = 0;
        QString name;
    };
    struct Admin
    {
        qint64 id = 0;
        QString firstName;
        QString lastName;
        QString email;
        std::optional<QString> phone;
        AdminRole role = AdminRole::employee;
        std::optional<qint64> registererId;
        QString fullName() const { return firstName + QLatin1Char(' ') + lastName; }
    };

    static Store requireStore(const QSqlDatabase &db, qint64 orgId, qint64 storeId);
    static Item requireItem(const QSqlDatabase &db, qint64 orgId, qint64 itemId);
    /// The items of `itemIds` that requireItem would find, read together.
    static QHash<qint64, Item> findItems(const QSqlDatabase &db, qint64 orgId, const QList<qint64> &itemIds);
    /// The item of `items` (from findItems), refused as requireItem refuses a missing one.
    static const Item &requireItem(const QHash<qint64, Item> &items, qint64 itemId);
    /// `lock` is appended to the read (Database::forUpdate(), to hold the row until the transaction ends).
    static Admin requireAdmin(const QSqlDatabase &db, qint64 orgId, qint64 adminId, const QString &lock = {});
    static QString orgName(const QSqlDatabase &db, qint64 orgId);
    /// A new organisation (a sign-up); its id.
    static qint64 createOrg(const QSqlDatabase &db, const QString &name, const QDateTime &at);
    /// Removes an organisation that holds nothing (a sign-up taken back).
    static void removeOrg(const QSqlDatabase &db, qint64 orgId);

    /// Counts a change of the organisation's data; called last in every write
    /// transaction, so the row is held only for the commit.
    static void countChange(const QSqlDatabase &db, qint64 orgId);
    /// How many changes the organisation's data has seen: equal counts, equal data.
    static qint64 changeCount(const QSqlDatabase &db, qint64 orgId);

    /// A head acts on any store; the others only where they work (403 otherwise).
    static void requireActsOn(const Caller &caller, const Store &store);
    /// A head may manage a non-head, or a head they registered themselves (403 otherwise).
    static void requireManageable(const Caller &caller, const Admin &admin);
};
