// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/api/views.h"

#include "server/db/sql.h"
#include "server/domain/caller.h"

using namespace Qt::StringLiterals;

OrderedJson Views::adminWithStores(const QSqlDatabase &db, const RecordWriter &writer, qint64 adminId,
                                   const std::optional<QList<qint64>> &onlyStores)
{
    Sql admin(db, u"SELECT "_s + RecordWriter::adminColumns(u"a"_s) + u" FROM admin a WHERE a.id = ?"_s);
    admin.bind(adminId).exec();
    if (!admin.next())
        return {};
    OrderedJson out = writer.admin(admin, 0);
    Sql stores(
        db,
        u"SELECT "_s + RecordWriter::storeColumns(u"s"_s) +
            u" FROM admin_store m JOIN store s ON s.id = m.store_id WHERE m.admin_id = ? AND s.is_active ORDER BY s.id"_s);
    stores.bind(adminId).exec();
    OrderedJson list = OrderedJson::array();
    while (stores.next()) {
        if (!onlyStores || onlyStores->contains(stores.id(0)))
            list.append(writer.store(stores, 0));
    }
    out.insert(u"stores"_s, list);
    return out;
}

OrderedJson Views::session(const QSqlDatabase &db, const RecordWriter &writer, qint64 adminId, const QString &token)
{
    Sql admin(db, u"SELECT "_s + RecordWriter::adminColumns(u"a"_s) + u", "_s + RecordWriter::orgColumns(u"o"_s) +
                      u" FROM admin a JOIN org o ON o.id = a.org_id WHERE a.id = ?"_s);
    admin.bind(adminId).exec();
    admin.next();
    OrderedJson record = writer.admin(admin, 0);
    record.insert(u"org"_s, writer.org(admin, RecordWriter::adminWidth));
    Sql stores(
        db,
        u"SELECT "_s + RecordWriter::storeColumns(u"s"_s) +
            u" FROM admin_store m JOIN store s ON s.id = m.store_id WHERE m.admin_id = ? AND s.is_active ORDER BY s.id"_s);
    stores.bind(adminId).exec();
    OrderedJson list = OrderedJson::array();
    while (stores.next())
        list.append(writer.store(stores, 0));
    record.insert(u"stores"_s, list);
    OrderedJson out = OrderedJson::object();
    out.insert(u"admin"_s, record);
    out.insert(u"token"_s, token);
    return out;
}

QString Views::movementSelect()
{
    return u"SELECT "_s + RecordWriter::movementColumns(u"mv"_s) + u", "_s + RecordWriter::itemColumns(u"i"_s) +
           u", "_s + RecordWriter::storeColumns(u"ss"_s) + u", "_s + RecordWriter::storeColumns(u"ds"_s) + u", "_s +
           RecordWriter::adminColumns(u"a"_s) +
           u" FROM inventory_movement mv JOIN item i ON i.id = mv.item_id LEFT JOIN store ss ON ss.id = "
           u"mv.source_store_id "
           "JOIN store ds ON ds.id = mv.destination_store_id JOIN admin a ON a.id = mv.admin_id"_s;
}

OrderedJson Views::movementRow(const RecordWriter &writer, const Sql &row)
{
    int at = 0;
    OrderedJson out = writer.movement(row, at);
    at += RecordWriter::movementWidth;
    out.insert(u"item"_s, writer.item(row, at));
    at += RecordWriter::itemWidth;
    out.insert(u"source_store"_s, writer.store(row, at));
    at += RecordWriter::storeWidth;
    out.insert(u"destination_store"_s, writer.store(row, at));
    at += RecordWriter::storeWidth;
    out.insert(u"admin"_s, writer.admin(row, at));
    return out;
}

OrderedJson Views::movement(const QSqlDatabase &db, const RecordWriter &writer, qint64 movementId)
{
    Sql query(db, movementSelect() + u" WHERE mv.id = ?"_s);
    query.bind(movementId).exec();
    if (!query.next())
        return {};
    return movementRow(writer, query);
}

Views::StoreFilter Views::visibleStores(const Caller &caller)
{
    if (caller.isHead())
        return {u"SELECT vs.id FROM store vs WHERE vs.org_id = ? AND vs.is_active"_s, caller.orgId};
    return {
        u"SELECT vm.store_id FROM admin_store vm JOIN store vs ON vs.id = vm.store_id WHERE vm.admin_id = ? AND vs.is_active"_s,
        caller.adminId};
}
