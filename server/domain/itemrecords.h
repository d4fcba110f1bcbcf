// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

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
    /// Frees the item's barcodes; the item keeps them for the records that show it.
    static void remove(const QSqlDatabase &db, qint64 id, const QDateTime &at);

    /// Replaces the item's barcodes (checked, each once by its key): 409 naming
    /// the item when another active item of the organisation has one of them.
    static void setBarcodes(const QSqlDatabase &db, qint64 orgId, qint64 id, const QStringList &codes);
    /// The active item that carries the code, or 0.
    static qint64 findByBarcode(const QSqlDatabase &db, qint64 orgId, const QString &code);
    /// What a 409 says when the code is taken.
    static QString takenText(const QString &code, const QString &item);
};
