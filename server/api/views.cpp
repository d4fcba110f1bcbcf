// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/api/views.h"

#include "server/db/sql.h"
#include "server/domain/caller.h"

using namespace Qt::StringLiterals;

// Builds JSON answers that embed one record in another, and the SQL that narrows a query to the
// stores a caller may see. Each query strings together the column lists of RecordWriter, and the
// writer is then told at which column a record starts, so the order of the SELECT and the order of
// writing must change together. A record left open with Close::leaveOpen takes further keys until
// endObject closes it. The embedded store lists hold active stores only.
QByteArray Views::adminWithStores(const QSqlDatabase &db, const RecordWriter &writer, qint64 adminId,
                                  const std::optional<QList<qint64>> &onlyStores)
{
    Sql admin(db, u"SELECT "_s + RecordWriter::adminColumns(u"a"_s) + u" FROM admin a WHERE a.id = ?"_s);
    admin.bind(adminId).exec();
    if (!admin.next())
        return {};
    JsonStream out;
    writer.writeAdmin(out, admin, 0, RecordWriter::Close::leaveOpen);
    Sql stores(
        db,
        u"SELECT "_s + RecordWriter::storeColumns(u"s"_s) +
            u" FROM admin_store m JOIN store s ON s.id = m.store_id WHERE m.admin_id = ? AND s.is_active ORDER BY s.id"_s);
    stores.bind(adminId).exec();
    out.key(u"stores");
    out.beginArray();
    while (stores.next()) {
        // No list at all means no limit, while an empty list lets no store through.
        if (!onlyStores || onlyStores->contains(stores.id(0)))
            writer.writeStore(out, stores, 0);
    }
    out.endArray();
    out.endObject();
    return out.take();
}

QByteArray Views::session(const QSqlDatabase &db, const RecordWriter &writer, qint64 adminId, const QString &token)
{
    Sql admin(db, u"SELECT "_s + RecordWriter::adminColumns(u"a"_s) + u", "_s + RecordWriter::orgColumns(u"o"_s) +
                      u" FROM admin a JOIN org o ON o.id = a.org_id WHERE a.id = ?"_s);
    admin.bind(adminId).exec();
    admin.next();
    JsonStream out;
    out.beginObject();
    out.key(u"admin");
    writer.writeAdmin(out, admin, 0, RecordWriter::Close::leaveOpen);
    out.key(u"org");
    // The org columns follow the admin's in the same row, so they start at adminWidth.
    writer.writeOrg(out, admin, RecordWriter::adminWidth);
    Sql stores(
        db,
        u"SELECT "_s + RecordWriter::storeColumns(u"s"_s) +
            u" FROM admin_store m JOIN store s ON s.id = m.store_id WHERE m.admin_id = ? AND s.is_active ORDER BY s.id"_s);
    stores.bind(adminId).exec();
    out.key(u"stores");
    out.beginArray();
    while (stores.next())
        writer.writeStore(out, stores, 0);
    out.endArray();
    // Closes the admin, which was left open to take org and stores; the token then lands beside it
    // in the outer object.
    out.endObject();
    out.field(u"token", token);
    out.endObject();
    return out.take();
}

// The source store is joined with LEFT JOIN, so a movement without one still gives a row; the
// other joins need their match. Callers append their own WHERE using the alias mv.
QString Views::movementSelect()
{
    return u"SELECT "_s + RecordWriter::movementColumns(u"mv"_s) + u", "_s + RecordWriter::itemColumns(u"i"_s) +
           u", "_s + RecordWriter::storeColumns(u"ss"_s) + u", "_s + RecordWriter::storeColumns(u"ds"_s) + u", "_s +
           RecordWriter::adminColumns(u"a"_s) +
           u" FROM inventory_movement mv JOIN item i ON i.id = mv.item_id LEFT JOIN store ss ON ss.id = "
           u"mv.source_store_id "
           "JOIN store ds ON ds.id = mv.destination_store_id JOIN admin a ON a.id = mv.admin_id"_s;
}

// Expects a row of movementSelect(). The offset grows by the width of each record written, so the
// two stores, which share the same columns, are told apart by position alone.
void Views::writeMovementRow(JsonStream &out, const RecordWriter &writer, const Sql &row)
{
    int at = 0;
    writer.writeMovement(out, row, at, RecordWriter::Close::leaveOpen);
    at += RecordWriter::movementWidth;
    out.key(u"item");
    writer.writeItem(out, row, at);
    at += RecordWriter::itemWidth;
    out.key(u"source_store");
    writer.writeStore(out, row, at);
    at += RecordWriter::storeWidth;
    out.key(u"destination_store");
    writer.writeStore(out, row, at);
    at += RecordWriter::storeWidth;
    out.key(u"admin");
    writer.writeAdmin(out, row, at);
    out.endObject();
}

QByteArray Views::movement(const QSqlDatabase &db, const RecordWriter &writer, qint64 movementId)
{
    Sql query(db, movementSelect() + u" WHERE mv.id = ?"_s);
    query.bind(movementId).exec();
    if (!query.next())
        return {};
    JsonStream out;
    writeMovementRow(out, writer, query);
    return out.take();
}

// A head sees the active stores of the whole organisation, anyone else the active ones they are
// linked to. Both forms hold exactly one placeholder, so callers bind the value the same way.
Views::StoreFilter Views::visibleStores(const Caller &caller)
{
    if (caller.isHead())
        return {u"SELECT vs.id FROM store vs WHERE vs.org_id = ? AND vs.is_active"_s, caller.orgId};
    return {
        u"SELECT vm.store_id FROM admin_store vm JOIN store vs ON vs.id = vm.store_id WHERE vm.admin_id = ? AND vs.is_active"_s,
        caller.adminId};
}
