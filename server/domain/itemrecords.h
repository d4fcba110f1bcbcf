// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <optional>

/// The catalogue of an organisation: an active item's name is unique whatever
/// its case; a deleted item is kept, inactive, for the records that name it.
class ItemRecords
{
public:
    /// 409 when another active item of the organisation has this name (any case).
    static void requireFreeName(const QSqlDatabase &db, qint64 orgId, const QString &name, qint64 exceptId);
    static qint64 create(const QSqlDatabase &db, qint64 orgId, const QString &name,
                         const std::optional<QString> &description, double minRestock, const QDateTime &at);

    /// What a change sets; the rest stays.
    struct Change
    {
        std::optional<QString> name;
        std::optional<double> minRestock;
        bool setDescription = false;
        std::optional<QString> description;
    };
    static void update(const QSqlDatabase &db, qint64 id, const Change &change, const QDateTime &at);
    static void remove(const QSqlDatabase &db, qint64 id, const QDateTime &at);
};
