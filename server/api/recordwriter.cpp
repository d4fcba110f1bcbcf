// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/api/recordwriter.h"

#include "server/db/sql.h"
#include "server/domain/businessclock.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {
QString columns(const QString &alias, const QStringList &names)
{
    QStringList out;
    out.reserve(names.size());
    for (const QString &name : names)
        out << alias + u'.' + name;
    return out.join(u", "_s);
}
} // namespace

RecordWriter::RecordWriter(const BusinessClock &clock, bool hideCosts)
    : m_clock(clock)
    , m_hideCosts(hideCosts)
{
}

QString RecordWriter::time(const Sql &row, int column) const
{
    return m_clock.toWire(row.time(column));
}

OrderedJson RecordWriter::timeOrNull(const Sql &row, int column) const
{
    if (row.isNull(column))
        return {};
    return time(row, column);
}

OrderedJson RecordWriter::idOrNull(const Sql &row, int column)
{
    if (row.isNull(column))
        return {};
    return row.id(column);
}

OrderedJson RecordWriter::textOrNull(const Sql &row, int column)
{
    if (row.isNull(column))
        return {};
    return row.text(column);
}

OrderedJson RecordWriter::cost(const Sql &row, int column) const
{
    if (m_hideCosts || row.isNull(column))
        return {};
    return row.real(column);
}

QString RecordWriter::orgColumns(const QString &alias)
{
    return columns(alias, {u"id"_s, u"name"_s, u"created_at"_s});
}

OrderedJson RecordWriter::org(const Sql &row, int at) const
{
    OrderedJson o = OrderedJson::object();
    o.insert(u"id"_s, row.id(at));
    o.insert(u"name"_s, row.text(at + 1));
    o.insert(u"created_at"_s, time(row, at + 2));
    return o;
}

QString RecordWriter::storeColumns(const QString &alias)
{
    return columns(alias, {u"id"_s, u"name"_s, u"address"_s, u"type"_s, u"created_at"_s, u"is_active"_s, u"org_id"_s});
}

OrderedJson RecordWriter::store(const Sql &row, int at) const
{
    if (row.isNull(at))
        return {};
    OrderedJson o = OrderedJson::object();
    o.insert(u"id"_s, row.id(at));
    o.insert(u"name"_s, row.text(at + 1));
    o.insert(u"address"_s, textOrNull(row, at + 2));
    o.insert(u"type"_s, row.text(at + 3));
    o.insert(u"created_at"_s, time(row, at + 4));
    o.insert(u"is_active"_s, row.flag(at + 5));
    o.insert(u"orgId"_s, row.id(at + 6));
    return o;
}

QString RecordWriter::adminColumns(const QString &alias)
{
    return columns(alias, {u"id"_s, u"first_name"_s, u"last_name"_s, u"phonenumber"_s, u"email"_s, u"role"_s, u"created_at"_s,
                           u"updated_at"_s, u"is_active"_s, u"org_id"_s, u"registerer_id"_s});
}

OrderedJson RecordWriter::admin(const Sql &row, int at) const
{
    if (row.isNull(at))
        return {};
    OrderedJson o = OrderedJson::object();
    o.insert(u"id"_s, row.id(at));
    o.insert(u"first_name"_s, row.text(at + 1));
    o.insert(u"last_name"_s, row.text(at + 2));
    o.insert(u"phonenumber"_s, textOrNull(row, at + 3));
    o.insert(u"email"_s, row.text(at + 4));
    o.insert(u"role"_s, row.text(at + 5));
    o.insert(u"created_at"_s, time(row, at + 6));
    o.insert(u"updated_at"_s, time(row, at + 7));
    o.insert(u"is_active"_s, row.flag(at + 8));
    o.insert(u"orgId"_s, row.id(at + 9));
    o.insert(u"registererId"_s, idOrNull(row, at + 10));
    return o;
}

QString RecordWriter::itemColumns(const QString &alias)
{
    return columns(alias, {u"id"_s, u"name"_s, u"description"_s, u"min_restock"_s, u"created_at"_s, u"updated_at"_s, u"is_active"_s,
                           u"org_id"_s});
}

OrderedJson RecordWriter::item(const Sql &row, int at) const
{
    if (row.isNull(at))
        return {};
    OrderedJson o = OrderedJson::object();
    o.insert(u"id"_s, row.id(at));
    o.insert(u"name"_s, row.text(at + 1));
    o.insert(u"description"_s, textOrNull(row, at + 2));
    o.insert(u"minRestock"_s, row.real(at + 3));
    o.insert(u"createdAt"_s, time(row, at + 4));
    o.insert(u"updatedAt"_s, time(row, at + 5));
    o.insert(u"is_active"_s, row.flag(at + 6));
    o.insert(u"orgId"_s, row.id(at + 7));
    return o;
}

QString RecordWriter::inventoryColumns(const QString &alias)
{
    return columns(alias, {u"id"_s, u"quantity"_s, u"price"_s, u"updated_at"_s, u"created_at"_s, u"store_id"_s, u"item_id"_s,
                           u"org_id"_s});
}

OrderedJson RecordWriter::inventory(const Sql &row, int at) const
{
    OrderedJson o = OrderedJson::object();
    o.insert(u"id"_s, row.id(at));
    o.insert(u"quantity"_s, row.real(at + 1));
    o.insert(u"price"_s, cost(row, at + 2));
    o.insert(u"updated_at"_s, time(row, at + 3));
    o.insert(u"created_at"_s, time(row, at + 4));
    o.insert(u"storeId"_s, row.id(at + 5));
    o.insert(u"itemId"_s, row.id(at + 6));
    o.insert(u"orgId"_s, row.id(at + 7));
    return o;
}

QString RecordWriter::movementColumns(const QString &alias)
{
    return columns(alias, {u"id"_s, u"quantity"_s, u"price"_s, u"movement_type"_s, u"note"_s, u"created_at"_s, u"item_id"_s,
                           u"source_store_id"_s, u"destination_store_id"_s, u"admin_id"_s, u"org_id"_s});
}

OrderedJson RecordWriter::movement(const Sql &row, int at) const
{
    OrderedJson o = OrderedJson::object();
    o.insert(u"id"_s, row.id(at));
    o.insert(u"quantity"_s, row.real(at + 1));
    o.insert(u"price"_s, cost(row, at + 2));
    o.insert(u"movement_type"_s, row.text(at + 3));
    o.insert(u"note"_s, textOrNull(row, at + 4));
    o.insert(u"created_at"_s, time(row, at + 5));
    o.insert(u"item_id"_s, row.id(at + 6));
    o.insert(u"source_store_id"_s, idOrNull(row, at + 7));
    o.insert(u"destination_store_id"_s, row.id(at + 8));
    o.insert(u"admin_id"_s, row.id(at + 9));
    o.insert(u"orgId"_s, row.id(at + 10));
    return o;
}

QString RecordWriter::saleColumns(const QString &alias)
{
    return columns(alias, {u"id"_s, u"item_name"_s, u"admin_name"_s, u"quantity"_s, u"unit_price"_s, u"total_price"_s,
                           u"unit_profit"_s, u"total_profit"_s, u"date"_s, u"created_at"_s, u"note"_s, u"is_deleted"_s,
                           u"delete_reason"_s, u"store_id"_s, u"item_id"_s, u"admin_id"_s, u"org_id"_s});
}

OrderedJson RecordWriter::sale(const Sql &row, int at) const
{
    if (row.isNull(at))
        return {};
    OrderedJson o = OrderedJson::object();
    o.insert(u"id"_s, row.id(at));
    o.insert(u"item_name"_s, row.text(at + 1));
    o.insert(u"admin_name"_s, row.text(at + 2));
    o.insert(u"quantity"_s, row.real(at + 3));
    o.insert(u"unit_price"_s, row.real(at + 4));
    o.insert(u"total_price"_s, row.real(at + 5));
    o.insert(u"unit_profit"_s, cost(row, at + 6));
    o.insert(u"total_profit"_s, cost(row, at + 7));
    o.insert(u"date"_s, time(row, at + 8));
    o.insert(u"created_at"_s, time(row, at + 9));
    o.insert(u"note"_s, textOrNull(row, at + 10));
    o.insert(u"isDeleted"_s, row.flag(at + 11));
    o.insert(u"deleteReason"_s, textOrNull(row, at + 12));
    o.insert(u"storeId"_s, row.id(at + 13));
    o.insert(u"itemsId"_s, row.id(at + 14));
    o.insert(u"adminId"_s, row.id(at + 15));
    o.insert(u"orgId"_s, row.id(at + 16));
    return o;
}

QString RecordWriter::customerColumns(const QString &alias)
{
    return columns(alias, {u"id"_s, u"name"_s, u"phonenumber"_s, u"address"_s, u"note"_s, u"created_at"_s, u"is_active"_s,
                           u"org_id"_s, u"registered_by_id"_s});
}

OrderedJson RecordWriter::customer(const Sql &row, int at) const
{
    OrderedJson o = OrderedJson::object();
    o.insert(u"id"_s, row.id(at));
    o.insert(u"name"_s, row.text(at + 1));
    o.insert(u"phonenumber"_s, row.text(at + 2));
    o.insert(u"address"_s, textOrNull(row, at + 3));
    o.insert(u"note"_s, textOrNull(row, at + 4));
    o.insert(u"created_at"_s, time(row, at + 5));
    o.insert(u"is_active"_s, row.flag(at + 6));
    o.insert(u"orgId"_s, row.id(at + 7));
    o.insert(u"registeredById"_s, row.id(at + 8));
    return o;
}
