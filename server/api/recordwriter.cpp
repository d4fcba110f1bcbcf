// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/api/recordwriter.h"

#include "server/api/jsonstream.h"
#include "server/db/sql.h"
#include "server/domain/businessclock.h"

#include <QStringList>

#include <optional>

using namespace Qt::StringLiterals;

namespace {
template<std::size_t N> QString columns(const QString &alias, const WireRecord::Field (&fields)[N])
{
    QStringList out;
    out.reserve(qsizetype(N));
    for (const WireRecord::Field &field : fields)
        out << alias + u'.' + QStringView(field.column).toString();
    return out.join(u", "_s);
}

/// The key as a QString over the table's own characters, without a copy.
QString keyOf(const WireRecord::Field &field)
{
    return QString::fromRawData(reinterpret_cast<const QChar *>(field.key.data()), qsizetype(field.key.size()));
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

template<typename Sink, std::size_t N>
void RecordWriter::fill(Sink &o, const WireRecord::Field (&fields)[N], const Sql &row, int at) const
{
    using WireRecord::Kind;
    for (std::size_t i = 0; i < N; ++i) {
        const int column = at + int(i);
        const QString key = keyOf(fields[i]);
        switch (fields[i].kind) {
        case Kind::id:
            o.field(key, row.id(column));
            break;
        case Kind::idOrNull:
            o.field(key, idOrNull(row, column));
            break;
        case Kind::text:
            o.field(key, row.text(column));
            break;
        case Kind::textOrNull:
            o.field(key, textOrNull(row, column));
            break;
        case Kind::real:
            o.field(key, row.real(column));
            break;
        case Kind::cost:
            o.field(key, cost(row, column));
            break;
        case Kind::time:
            o.field(key, time(row, column));
            break;
        case Kind::flag:
            o.field(key, row.flag(column));
            break;
        }
    }
}

template<std::size_t N>
OrderedJson RecordWriter::tree(const WireRecord::Field (&fields)[N], const Sql &row, int at, bool nullable) const
{
    if (nullable && row.isNull(at))
        return {};
    TreeSink sink;
    fill(sink, fields, row, at);
    return sink.object;
}

template<std::size_t N>
void RecordWriter::stream(JsonStream &out, const WireRecord::Field (&fields)[N], const Sql &row, int at, bool nullable,
                          bool leaveOpen) const
{
    if (nullable && row.isNull(at))
        return out.value({});
    out.beginObject();
    fill(out, fields, row, at);
    if (!leaveOpen)
        out.endObject();
}

QString RecordWriter::orgColumns(const QString &alias)
{
    return columns(alias, WireRecord::org);
}

OrderedJson RecordWriter::org(const Sql &row, int at) const
{
    return tree(WireRecord::org, row, at, false);
}

QString RecordWriter::storeColumns(const QString &alias)
{
    return columns(alias, WireRecord::store);
}

OrderedJson RecordWriter::store(const Sql &row, int at) const
{
    return tree(WireRecord::store, row, at, true);
}

void RecordWriter::writeStore(JsonStream &out, const Sql &row, int at) const
{
    stream(out, WireRecord::store, row, at, true, false);
}

QString RecordWriter::adminColumns(const QString &alias)
{
    return columns(alias, WireRecord::admin);
}

OrderedJson RecordWriter::admin(const Sql &row, int at) const
{
    return tree(WireRecord::admin, row, at, true);
}

QString RecordWriter::itemColumns(const QString &alias)
{
    return columns(alias, WireRecord::item);
}

OrderedJson RecordWriter::item(const Sql &row, int at) const
{
    return tree(WireRecord::item, row, at, true);
}

void RecordWriter::writeItem(JsonStream &out, const Sql &row, int at, bool leaveOpen) const
{
    stream(out, WireRecord::item, row, at, true, leaveOpen);
}

QString RecordWriter::inventoryColumns(const QString &alias)
{
    return columns(alias, WireRecord::inventory);
}

OrderedJson RecordWriter::inventory(const Sql &row, int at) const
{
    return tree(WireRecord::inventory, row, at, false);
}

void RecordWriter::writeInventory(JsonStream &out, const Sql &row, int at, bool leaveOpen) const
{
    stream(out, WireRecord::inventory, row, at, false, leaveOpen);
}

QString RecordWriter::movementColumns(const QString &alias)
{
    return columns(alias, WireRecord::movement);
}

OrderedJson RecordWriter::movement(const Sql &row, int at) const
{
    return tree(WireRecord::movement, row, at, false);
}

QString RecordWriter::saleColumns(const QString &alias)
{
    return columns(alias, WireRecord::sale);
}

OrderedJson RecordWriter::sale(const Sql &row, int at) const
{
    return tree(WireRecord::sale, row, at, true);
}

void RecordWriter::writeSale(JsonStream &out, const Sql &row, int at) const
{
    stream(out, WireRecord::sale, row, at, true, false);
}

QString RecordWriter::customerColumns(const QString &alias)
{
    return columns(alias, WireRecord::customer);
}

OrderedJson RecordWriter::customer(const Sql &row, int at) const
{
    return tree(WireRecord::customer, row, at, false);
}
