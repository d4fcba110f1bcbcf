// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/api/recordwriter.h"

#include "server/db/isotext.h"
#include "server/db/sql.h"
#include "server/domain/businessclock.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <deque>
#include <utility>

using namespace Qt::StringLiterals;

namespace {
// Turns the field tables of WireRecord into SELECT lists, and the selected columns of a row back
// into JSON objects. Both directions walk the same table in the same order, so a caller selects
// the matching list and passes as `at` the index where it begins. Times stored as text are
// converted by integer arithmetic, with the general parser as the way out for other forms. The
// public methods bind one table each to the shared templates and settle whether a null first
// column makes the whole record null.
template<std::size_t N>
QString columns(const QString &alias, const WireRecord::Field (&fields)[N],
                RecordWriter::Times times = RecordWriter::Times::asStored)
{
    QStringList out;
    out.reserve(qsizetype(N));
    for (const WireRecord::Field &field : fields) {
        const QString column = QStringView(field.column).toString();
        // Every "{}" of an expression becomes the alias: with alias s, the paid column reads
        // COALESCE(s.paid, s.total_price). A plain name is prefixed instead, as in s.id.
        QString selected = column.contains(u"{}"_s) ? QString(column).replace(u"{}"_s, alias) : alias + u'.' + column;
        // The text SQLite stores, which the writer turns into wall-clock text without a QDateTime.
        if (field.kind == WireRecord::Kind::time && times == RecordWriter::Times::asText)
            selected = u"to_char(%1 AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"')"_s.arg(selected);
        out << selected;
    }
    return out.join(u", "_s);
}

/// `"key":` of every field of a record, spelt once per thread: the long lists
/// write them on every row. Record kinds of one width share the function, so
/// each is told apart by its table's address.
template<std::size_t N> const std::array<QByteArray, N> &quotedKeys(const WireRecord::Field (&fields)[N])
{
    // A deque leaves its elements in place when one is added at the end, so references returned
    // earlier stay valid; a vector could move them.
    thread_local std::deque<std::pair<const WireRecord::Field *, std::array<QByteArray, N>>> known;
    for (const auto &[table, keys] : known) {
        // org and customerBrief both have three fields and so share this list, though their keys
        // differ.
        if (table == fields)
            return keys;
    }
    std::array<QByteArray, N> keys;
    for (std::size_t i = 0; i < N; ++i)
        keys[i] = JsonStream::quoted(QStringView(fields[i].key.data(), qsizetype(fields[i].key.size())));
    return known.emplace_back(fields, std::move(keys)).second;
}

// Days from 1970-01-01 to a Gregorian date, negative before it, counted in eras of 400 years or
// 146097 days. For 1970-01-01 itself: y becomes 1969, era 4, yoe 369, doy 306 and doe 135080, so
// 584388 + 135080 - 719468 = 0.
qint64 daysFromCivil(qint64 y, unsigned m, unsigned d)
{
    // The year is taken to start in March, which puts the leap day at its very end; January and
    // February belong to the year before.
    y -= m <= 2;
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    // (153 * m + 2) / 5 gives the days before a month counted from March: 0 for March, 31 for
    // April, 61 for May.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + qint64(doe) - 719468;
}

// The inverse of daysFromCivil(), with the same eras and the same March start.
void civilFromDays(qint64 z, int &year, int &month, int &day)
{
    z += 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    // Takes the leap days out before dividing by 365. The last term is for the final day of an
    // era: without it, 146096 would give 146000 / 365 = 400, a year too many.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = int(yoe + era * 400 + (month <= 2));
}

/// The stored "YYYY-MM-DDTHH:MM:SS.mmmZ" straight to the 23 characters of the
/// wall-clock text of the wire, by integer arithmetic: every row of a long list
/// carries several of them, and going through QDateTime was a tenth of such an
/// answer. False when the text has another form (the general path then decides).
template<typename Char> bool storedToWire(QStringView stored, int offsetSeconds, Char *to)
{
    if (stored.size() != 24 || stored.at(4) != u'-' || stored.at(7) != u'-' || stored.at(10) != u'T' ||
        stored.at(13) != u':' || stored.at(16) != u':' || stored.at(19) != u'.' || stored.at(23) != u'Z')
        return false;
    const char16_t *text = reinterpret_cast<const char16_t *>(stored.constData());
    bool digits = true;
    auto number = [&](int from, int count) {
        int value = 0;
        for (int i = from; i < from + count; ++i) {
            const char16_t c = text[i];
            // A character that is no digit only clears the flag; the numbers are not used until it
            // has been tested.
            digits = digits && c >= u'0' && c <= u'9';
            value = value * 10 + int(c - u'0');
        }
        return value;
    };
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    const int hour = number(11, 2), minute = number(14, 2), second = number(17, 2), msec = number(20, 3);
    if (!digits || year < 1 || !QDate::isValid(year, month, day) || hour > 23 || minute > 59 || second > 59)
        return false;
    // The offset is added before the day is split off, so the date can change too:
    // 2024-02-29T22:30 with an offset of 7200 becomes 00:30 on 2024-03-01.
    qint64 ms = (daysFromCivil(year, unsigned(month), unsigned(day)) * 86400 + hour * 3600 + minute * 60 + second +
                 offsetSeconds) *
                    1000 +
                msec;
    // Rounds down rather than toward zero, so that times before 1970 keep a remainder within the
    // day: -1 ms is day -1 with 86399999 ms.
    const qint64 days = ms >= 0 ? ms / 86400000 : (ms - 86399999) / 86400000;
    ms -= days * 86400000;
    int y, mo, d;
    civilFromDays(days, y, mo, d);
    // The offset can carry the year out of its four digits. Nothing has been put at `to` yet, so
    // the caller may still take the general path.
    if (y < 1 || y > 9999)
        return false;
    writeIsoMillis(to, y, mo, d, ms);
    return true;
}
} // namespace

// The clock is kept by reference and must outlive the writer.
RecordWriter::RecordWriter(const BusinessClock &clock, bool hideCosts) : m_clock(clock), m_hideCosts(hideCosts)
{
}

QString RecordWriter::time(const Sql &row, int column) const
{
    const QVariant value = row.value(column);
    if (value.typeId() == QMetaType::QString) {
        // Left uninitialised because it is returned only when all 23 characters were filled in.
        QString out(23, Qt::Uninitialized);
        if (storedToWire(QStringView(value.toString()), m_clock.offsetSeconds(),
                         reinterpret_cast<char16_t *>(out.data())))
            return out;
    }
    return m_clock.toWire(Sql::parseTime(value));
}

void RecordWriter::writeTime(JsonStream &out, const Sql &row, int column) const
{
    const QVariant value = row.value(column);
    if (value.typeId() == QMetaType::QString) {
        // Room for the 23 characters and a quote on either side, at 0 and 24.
        char *to = out.valueStart(25);
        const QString stored = value.toString();
        if (storedToWire(QStringView(stored), m_clock.offsetSeconds(), to + 1)) {
            to[0] = '"';
            to[24] = '"';
            return out.commit(to + 25);
        }
    }
    out.value(m_clock.toWire(Sql::parseTime(value)));
}

// Field i is read from column `at` + i, so the record's columns must lie side by side. A nullable
// record that is null returns before `close` matters: no object is then open for nested keys, even
// with leaveOpen.
template<std::size_t N>
void RecordWriter::write(JsonStream &out, const WireRecord::Field (&fields)[N], const Sql &row, int at, bool nullable,
                         Close close) const
{
    using WireRecord::Kind;
    if (nullable && row.isNull(at))
        return out.null();
    out.beginObject();
    const std::array<QByteArray, N> &keys = quotedKeys(fields);
    for (std::size_t i = 0; i < N; ++i) {
        const int column = at + int(i);
        out.quotedKey(keys[i]);
        const Kind kind = fields[i].kind;
        // Decided before the row is read; the key is still written, so the record keeps its shape.
        if (kind == Kind::cost && m_hideCosts) {
            out.null();
            continue;
        }
        // Kinds not named here are read without this test, and textList makes its own below.
        if ((kind == Kind::idOrNull || kind == Kind::textOrNull || kind == Kind::cost) && row.isNull(column)) {
            out.null();
            continue;
        }
        switch (kind) {
        case Kind::id:
        case Kind::idOrNull:
            out.value(row.id(column));
            break;
        case Kind::text:
        case Kind::textOrNull:
            out.value(row.text(column));
            break;
        case Kind::real:
        case Kind::cost:
            out.value(row.real(column));
            break;
        case Kind::time:
            writeTime(out, row, column);
            break;
        case Kind::flag:
            out.value(row.flag(column));
            break;
        case Kind::textList:
            out.beginArray();
            // A null column gives an empty list, not null, and empty lines are skipped.
            if (!row.isNull(column)) {
                // Held in a variable because the views made by split() point into it.
                const QString stored = row.text(column);
                for (const QStringView line : QStringView(stored).split(u'\n', Qt::SkipEmptyParts))
                    out.value(line);
            }
            out.endArray();
            break;
        }
    }
    // With leaveOpen the caller must end the object after adding its own keys.
    if (close == Close::close)
        out.endObject();
}

QString RecordWriter::orgColumns(const QString &alias)
{
    return columns(alias, WireRecord::org);
}

void RecordWriter::writeOrg(JsonStream &out, const Sql &row, int at) const
{
    write(out, WireRecord::org, row, at, false, Close::close);
}

QString RecordWriter::storeColumns(const QString &alias, Times times)
{
    return columns(alias, WireRecord::store, times);
}

void RecordWriter::writeStore(JsonStream &out, const Sql &row, int at) const
{
    write(out, WireRecord::store, row, at, true, Close::close);
}

QString RecordWriter::adminColumns(const QString &alias)
{
    return columns(alias, WireRecord::admin);
}

void RecordWriter::writeAdmin(JsonStream &out, const Sql &row, int at, Close close) const
{
    write(out, WireRecord::admin, row, at, true, close);
}

QString RecordWriter::itemColumns(const QString &alias, Times times)
{
    return columns(alias, WireRecord::item, times);
}

void RecordWriter::writeItem(JsonStream &out, const Sql &row, int at, Close close) const
{
    write(out, WireRecord::item, row, at, true, close);
}

QString RecordWriter::inventoryColumns(const QString &alias, Times times)
{
    return columns(alias, WireRecord::inventory, times);
}

// Not nullable: the row must hold an inventory record, as a null id would not turn it into null.
void RecordWriter::writeInventory(JsonStream &out, const Sql &row, int at, Close close) const
{
    write(out, WireRecord::inventory, row, at, false, close);
}

QString RecordWriter::movementColumns(const QString &alias)
{
    return columns(alias, WireRecord::movement);
}

void RecordWriter::writeMovement(JsonStream &out, const Sql &row, int at, Close close) const
{
    write(out, WireRecord::movement, row, at, false, close);
}

// With asText only `date` and `created_at` are wrapped in to_char; the other columns are selected
// as they are.
QString RecordWriter::saleColumns(const QString &alias, Times times)
{
    return columns(alias, WireRecord::sale, times);
}

void RecordWriter::writeSale(JsonStream &out, const Sql &row, int at, Close close) const
{
    write(out, WireRecord::sale, row, at, true, close);
}

QString RecordWriter::customerColumns(const QString &alias)
{
    return columns(alias, WireRecord::customer);
}

void RecordWriter::writeCustomer(JsonStream &out, const Sql &row, int at) const
{
    write(out, WireRecord::customer, row, at, false, Close::close);
}

QString RecordWriter::customerBriefColumns(const QString &alias)
{
    return columns(alias, WireRecord::customerBrief);
}

void RecordWriter::writeCustomerBrief(JsonStream &out, const Sql &row, int at) const
{
    write(out, WireRecord::customerBrief, row, at, true, Close::close);
}

QString RecordWriter::paymentColumns(const QString &alias)
{
    return columns(alias, WireRecord::payment);
}

// A payment without a store is still written whole, with only its storeId null.
void RecordWriter::writePayment(JsonStream &out, const Sql &row, int at, Close close) const
{
    write(out, WireRecord::payment, row, at, false, close);
}
