// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "server/api/recordwriter.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

struct Caller;
class Sql;

/// The composite answers several routes share: an admin with their stores, the
/// login answer, a movement with its embedded records, and the SQL that limits
/// a query to the caller's visible stores.
class Views
{
public:
    /// `onlyStores` limits the embedded stores (what a non-head may see).
    static QByteArray adminWithStores(const QSqlDatabase &db, const RecordWriter &writer, qint64 adminId,
                                      const std::optional<QList<qint64>> &onlyStores = std::nullopt);
    /// {admin (with org and stores), token}.
    static QByteArray session(const QSqlDatabase &db, const RecordWriter &writer, qint64 adminId, const QString &token);

    /// SELECT of a movement with item, source store, destination store and admin (in that column order).
    static QString movementSelect();
    static void writeMovementRow(JsonStream &out, const RecordWriter &writer, const Sql &row);
    static QByteArray movement(const QSqlDatabase &db, const RecordWriter &writer, qint64 movementId);

    /// A sub-select of the caller's visible store ids, with the one value it binds.
    struct StoreFilter
    {
        QString sql;
        qint64 value;
    };
    static StoreFilter visibleStores(const Caller &caller);
};
