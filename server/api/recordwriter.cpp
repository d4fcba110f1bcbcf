// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/api/recordwriter.h"

#include "server/api/jsonstream.h"
#include "server/db/sql.h"
#include "server/domain/businessclock.h"

#include <QStringList>

#include <optional>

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

/// Builds the tree form of a record from the same field list the streams use.
struct TreeSink
{
    OrderedJson object = OrderedJson::object();
    void field(const QString &name, OrderedJson value) { object.insert(name, std::move(value)); }
};

qint64 daysFromCivil(qint64 y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + qint64(doe) - 719468;
}

void civilFromDays(qint64 z, int &year, int &month, int &day)
{
    z += 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = int(yoe + era * 400 + (month <= 2));
}

/// The stored "YYYY-MM-DDTHH:MM:SS.mmmZ" straight to the wall-clock text of the
/// wire, by integer arithmetic: every row of a long list carries several of them,
/// and going through QDateTime was a tenth of such an answer. Nothing when the
/// text has another form (the general path then decides).
std::optional<QString> storedToWire(const QString &stored, int offsetSeconds)
{
    if (stored.size() != 24 || stored.at(4) != u'-' || stored.at(7) != u'-' || stored.at(10) != u'T' ||
        stored.at(13) != u':' || stored.at(16) != u':' || stored.at(19) != u'.' || stored.at(23) != u'Z')
        return std::nullopt;
    const char16_t *text = reinterpret_cast<const char16_t *>(stored.constData());
    bool digits = true;
    auto number = [&](int from, int count) {
        int value = 0;
        for (int i = from; i < from + count; ++i) {
            const char16_t c = text[i];
            digits = digits && c >= u'0' && c <= u'9';
            value = value * 10 + int(c - u'0');
        }
        return value;
    };
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    const int hour = number(11, 2), minute = number(14, 2), second = number(17, 2), msec = number(20, 3);
    if (!digits || year < 1 || !QDate::isValid(year, month, day) || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    qint64 ms = (daysFromCivil(year, unsigned(month), unsigned(day)) * 86400 + hour * 3600 + minute * 60 + second +
                 offsetSeconds) *
                    1000 +
                msec;
    const qint64 days = ms >= 0 ? ms / 86400000 : (ms - 86399999) / 86400000;
    ms -= days * 86400000;
    int y, mo, d;
    civilFromDays(days, y, mo, d);
    if (y < 1 || y > 9999)
        return std::nullopt;
    QString out(23, Qt::Uninitialized);
    char16_t *to = reinterpret_cast<char16_t *>(out.data());
    auto put = [&to](int at, qint64 value, int count) {
        for (int i = count - 1; i >= 0; --i) {
            to[at + i] = char16_t(u'0' + value % 10);
            value /= 10;
        }
    };
    put(0, y, 4);
    to[4] = u'-';
    put(5, mo, 2);
    to[7] = u'-';
    put(8, d, 2);
    to[10] = u'T';
    put(11, ms / 3600000, 2);
    to[13] = u':';
    put(14, ms / 60000 % 60, 2);
    to[16] = u':';
    put(17, ms / 1000 % 60, 2);
    to[19] = u'.';
    put(20, ms % 1000, 3);
    return out;
}
} // namespace

RecordWriter::RecordWriter(const BusinessClock &clock, bool hideCosts) : m_clock(clock), m_hideCosts(hideCosts)
{
}

QString RecordWriter::time(const Sql &row, int column) const
{
    const QVariant value = row.value(column);
    if (value.typeId() == QMetaType::QString) {
        if (std::optional<QString> quick = storedToWire(value.toString(), m_clock.offsetSeconds()))
            return *quick;
    }
    return m_clock.toWire(Sql::parseTime(value));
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

template<typename Sink> void RecordWriter::fillStore(Sink &o, const Sql &row, int at) const
{
    o.field(u"id"_s, row.id(at));
    o.field(u"name"_s, row.text(at + 1));
    o.field(u"address"_s, textOrNull(row, at + 2));
    o.field(u"type"_s, row.text(at + 3));
    o.field(u"created_at"_s, time(row, at + 4));
    o.field(u"is_active"_s, row.flag(at + 5));
    o.field(u"orgId"_s, row.id(at + 6));
}

OrderedJson RecordWriter::store(const Sql &row, int at) const
{
    if (row.isNull(at))
        return {};
    TreeSink sink;
    fillStore(sink, row, at);
    return sink.object;
}

void RecordWriter::writeStore(JsonStream &out, const Sql &row, int at) const
{
    if (row.isNull(at))
        return out.value({});
    out.beginObject();
    fillStore(out, row, at);
    out.endObject();
}

QString RecordWriter::adminColumns(const QString &alias)
{
    return columns(alias, {u"id"_s, u"first_name"_s, u"last_name"_s, u"phonenumber"_s, u"email"_s, u"role"_s,
                           u"created_at"_s, u"updated_at"_s, u"is_active"_s, u"org_id"_s, u"registerer_id"_s});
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
    return columns(alias, {u"id"_s, u"name"_s, u"description"_s, u"min_restock"_s, u"created_at"_s, u"updated_at"_s,
                           u"is_active"_s, u"org_id"_s});
}

template<typename Sink> void RecordWriter::fillItem(Sink &o, const Sql &row, int at) const
{
    o.field(u"id"_s, row.id(at));
    o.field(u"name"_s, row.text(at + 1));
    o.field(u"description"_s, textOrNull(row, at + 2));
    o.field(u"minRestock"_s, row.real(at + 3));
    o.field(u"createdAt"_s, time(row, at + 4));
    o.field(u"updatedAt"_s, time(row, at + 5));
    o.field(u"is_active"_s, row.flag(at + 6));
    o.field(u"orgId"_s, row.id(at + 7));
}

OrderedJson RecordWriter::item(const Sql &row, int at) const
{
    if (row.isNull(at))
        return {};
    TreeSink sink;
    fillItem(sink, row, at);
    return sink.object;
}

void RecordWriter::writeItem(JsonStream &out, const Sql &row, int at, bool leaveOpen) const
{
    if (row.isNull(at))
        return out.value({});
    out.beginObject();
    fillItem(out, row, at);
    if (!leaveOpen)
        out.endObject();
}

QString RecordWriter::inventoryColumns(const QString &alias)
{
    return columns(alias, {u"id"_s, u"quantity"_s, u"price"_s, u"updated_at"_s, u"created_at"_s, u"store_id"_s,
                           u"item_id"_s, u"org_id"_s});
}

template<typename Sink> void RecordWriter::fillInventory(Sink &o, const Sql &row, int at) const
{
    o.field(u"id"_s, row.id(at));
    o.field(u"quantity"_s, row.real(at + 1));
    o.field(u"price"_s, cost(row, at + 2));
    o.field(u"updated_at"_s, time(row, at + 3));
    o.field(u"created_at"_s, time(row, at + 4));
    o.field(u"storeId"_s, row.id(at + 5));
    o.field(u"itemId"_s, row.id(at + 6));
    o.field(u"orgId"_s, row.id(at + 7));
}

OrderedJson RecordWriter::inventory(const Sql &row, int at) const
{
    TreeSink sink;
    fillInventory(sink, row, at);
    return sink.object;
}

void RecordWriter::writeInventory(JsonStream &out, const Sql &row, int at, bool leaveOpen) const
{
    out.beginObject();
    fillInventory(out, row, at);
    if (!leaveOpen)
        out.endObject();
}

QString RecordWriter::movementColumns(const QString &alias)
{
    return columns(alias, {u"id"_s, u"quantity"_s, u"price"_s, u"movement_type"_s, u"note"_s, u"created_at"_s,
                           u"item_id"_s, u"source_store_id"_s, u"destination_store_id"_s, u"admin_id"_s, u"org_id"_s});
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

template<typename Sink> void RecordWriter::fillSale(Sink &o, const Sql &row, int at) const
{
    o.field(u"id"_s, row.id(at));
    o.field(u"item_name"_s, row.text(at + 1));
    o.field(u"admin_name"_s, row.text(at + 2));
    o.field(u"quantity"_s, row.real(at + 3));
    o.field(u"unit_price"_s, row.real(at + 4));
    o.field(u"total_price"_s, row.real(at + 5));
    o.field(u"unit_profit"_s, cost(row, at + 6));
    o.field(u"total_profit"_s, cost(row, at + 7));
    o.field(u"date"_s, time(row, at + 8));
    o.field(u"created_at"_s, time(row, at + 9));
    o.field(u"note"_s, textOrNull(row, at + 10));
    o.field(u"isDeleted"_s, row.flag(at + 11));
    o.field(u"deleteReason"_s, textOrNull(row, at + 12));
    o.field(u"storeId"_s, row.id(at + 13));
    o.field(u"itemsId"_s, row.id(at + 14));
    o.field(u"adminId"_s, row.id(at + 15));
    o.field(u"orgId"_s, row.id(at + 16));
}

OrderedJson RecordWriter::sale(const Sql &row, int at) const
{
    if (row.isNull(at))
        return {};
    TreeSink sink;
    fillSale(sink, row, at);
    return sink.object;
}

void RecordWriter::writeSale(JsonStream &out, const Sql &row, int at) const
{
    if (row.isNull(at))
        return out.value({});
    out.beginObject();
    fillSale(out, row, at);
    out.endObject();
}

QString RecordWriter::customerColumns(const QString &alias)
{
    return columns(alias, {u"id"_s, u"name"_s, u"phonenumber"_s, u"address"_s, u"note"_s, u"created_at"_s,
                           u"is_active"_s, u"org_id"_s, u"registered_by_id"_s});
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
