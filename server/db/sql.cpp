// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/db/sql.h"

#include "server/db/database.h"
#include "server/db/dberror.h"
#include "server/db/isotext.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlResult>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

// Runs prepared statements through Qt's SQL classes and turns values into and out of the forms
// SQLite and PostgreSQL store. Construction takes a kept statement for the same connection name
// and text, or prepares one, and destruction hands it back for the next use. In between, a caller
// binds values in the order of their places, calls exec() and reads rows with next() and the
// column readers; execValues() stands in for the binding and exec() together. Failures are thrown
// as DbError with the message and native code of the database. Date-times leave through
// timeValue() and come back through parseTime().
Sql::Sql(const QSqlDatabase &db, const QString &statement) : m_statement(statement), m_connection(db.connectionName())
{
    if (std::optional<QSqlQuery> kept = Database::takeStatement(m_connection, statement)) {
        m_query = std::move(*kept);
        return;
    }
    m_query = QSqlQuery(db);
    // Qt wants forward-only mode set before the statement is prepared. Rows can then only be read
    // onwards with next().
    m_query.setForwardOnly(true);
    if (!m_query.prepare(statement))
        throw DbError(u"prepare failed: "_s + m_query.lastError().text() + u" in: "_s + statement,
                      m_query.lastError().nativeErrorCode());
}

// Does not run when the constructor throws, so a statement that failed to prepare is never kept.
Sql::~Sql()
{
    // PostgreSQL hands a forward-only result over row by row: rows left unread
    // stay on the connection, and the server's process waits to send them,
    // holding its snapshot and its locks, until the next statement reads them
    // away. They are read away now (a stream whose client left stops half-way).
    if (m_query.isActive() && m_query.driver() && m_query.driver()->dbmsType() == QSqlDriver::PostgreSQL) {
        while (m_query.next()) {
        }
    }
    // finish() ends the statement's read, so a kept statement holds no snapshot.
    m_query.finish();
    Database::keepStatement(m_connection, m_statement, m_query);
}

// Executes the text directly, without preparing it or keeping it for later.
void Sql::execFixed(const QSqlDatabase &db, const QString &statement)
{
    QSqlQuery query(db);
    if (!query.exec(statement))
        throw DbError(u"statement failed: "_s + query.lastError().text() + u" in: "_s + statement,
                      query.lastError().nativeErrorCode());
}

Sql &Sql::bind(const QVariant &value)
{
    // Values take the places in call order, so the binds must follow the order of the question
    // marks.
    m_query.addBindValue(value);
    return *this;
}

Sql &Sql::bind(const std::optional<QString> &value)
{
    // An absent value becomes a null that still carries its type, so it is stored as NULL and not
    // as an empty text.
    return bind(value ? QVariant(*value) : QVariant(QMetaType(QMetaType::QString)));
}

Sql &Sql::bind(const std::optional<qint64> &value)
{
    return bind(value ? QVariant(*value) : QVariant(QMetaType(QMetaType::LongLong)));
}

Sql &Sql::bind(const std::optional<double> &value)
{
    return bind(value ? QVariant(*value) : QVariant(QMetaType(QMetaType::Double)));
}

Sql &Sql::exec()
{
    if (!m_query.exec())
        throw DbError(u"statement failed: "_s + m_query.lastError().text() + u" in: "_s + m_statement,
                      m_query.lastError().nativeErrorCode());
    return *this;
}

namespace {
/// Binds as Qt's SQLite driver does, so both paths store the same values.
int bindNative(sqlite3_stmt *statement, int place, const QVariant &value)
{
    if (value.isNull())
        return sqlite3_bind_null(statement, place);
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
        return sqlite3_bind_int(statement, place, value.toInt());
    // An unsigned 32-bit value can exceed a signed int (4294967295 does), so it is bound as 64
    // bits.
    case QMetaType::LongLong:
    case QMetaType::UInt:
        return sqlite3_bind_int64(statement, place, value.toLongLong());
    case QMetaType::Double:
        return sqlite3_bind_double(statement, place, value.toDouble());
    case QMetaType::QByteArray: {
        // SQLITE_STATIC makes SQLite keep the pointer without copying, so the caller's values must
        // stay alive until the bindings are cleared.
        const auto *bytes = static_cast<const QByteArray *>(value.constData());
        return sqlite3_bind_blob(statement, place, bytes->constData(), int(bytes->size()), SQLITE_STATIC);
    }
    case QMetaType::QDateTime: {
        // The text is local to this case, so SQLITE_TRANSIENT has SQLite copy it. The length is in
        // bytes: 24 characters are 48.
        const QString text = value.toDateTime().toString(Qt::ISODateWithMs);
        return sqlite3_bind_text16(statement, place, text.utf16(), int(text.size() * sizeof(QChar)), SQLITE_TRANSIENT);
    }
    case QMetaType::QString: {
        // The value outlives the step, and the bindings are cleared before it ends.
        const auto *text = static_cast<const QString *>(value.constData());
        // In Qt 6 QVariant::isNull() does not look inside the value, so a null QString passes the
        // check at the top and has to be caught here.
        if (text->isNull())
            return sqlite3_bind_null(statement, place);
        return sqlite3_bind_text16(statement, place, text->utf16(), int(text->size() * sizeof(QChar)), SQLITE_STATIC);
    }
    default: {
        const QString text = value.toString();
        return sqlite3_bind_text16(statement, place, text.utf16(), int(text.size() * sizeof(QChar)), SQLITE_TRANSIENT);
    }
    }
}
} // namespace

void Sql::execValues(std::span<const QVariant> values)
{
    // The handle is a QVariant holding the driver's statement pointer, so its data is a pointer to
    // that pointer. The type name is compared first, since another driver's handle must not be
    // cast; such a statement takes the ordinary bind() and exec() path.
    const QVariant handle = m_query.result()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0 ||
        !*static_cast<sqlite3_stmt *const *>(handle.constData())) {
        for (const QVariant &value : values)
            bind(value);
        exec();
        return;
    }
    sqlite3_stmt *statement = *static_cast<sqlite3_stmt *const *>(handle.constData());
    sqlite3 *db = sqlite3_db_handle(statement);
    const auto fail = [&](const QString &what) {
        // Message and code are read before the reset, which may change the connection's error
        // state. The bindings are cleared before the throw because they point into the caller's
        // values, which may be gone once the stack unwinds.
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        const int code = sqlite3_extended_errcode(db);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        throw DbError(what + message + u" in: "_s + m_statement, QString::number(code));
    };
    // The statement is Qt's own, prepared and kept with the others; Qt resets
    // and binds it afresh whenever it runs it itself.
    sqlite3_reset(statement);
    // SQLite would accept too few values: a place left out keeps its earlier binding or counts as
    // NULL. The error has no native code because SQLite itself reported none.
    if (sqlite3_bind_parameter_count(statement) != int(values.size()))
        throw DbError(u"statement failed: %1 values for %2 places in: "_s.arg(values.size())
                              .arg(sqlite3_bind_parameter_count(statement)) +
                          m_statement,
                      {});
    for (size_t n = 0; n < values.size(); ++n) {
        // SQLite numbers places from 1, the span from 0.
        if (bindNative(statement, int(n) + 1, values[n]) != SQLITE_OK)
            fail(u"binding failed: "_s);
    }
    // One step runs the whole of a statement without rows. Qt's query object does not learn of
    // this run, so next() and rowsAffected() tell nothing about it.
    const int step = sqlite3_step(statement);
    if (step != SQLITE_DONE && step != SQLITE_ROW)
        fail(u"statement failed: "_s);
    // The reset ends the statement, and clearing drops the pointers into the caller's values
    // before they can dangle.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

QString Sql::places(qsizetype count)
{
    QString text;
    // Three characters for each place are enough: a count of 3 gives "?, ?, ?", 7 characters of
    // the 9 reserved. A count of 0 gives an empty text.
    text.reserve(count * 3);
    for (qsizetype n = 0; n < count; ++n)
        text += n == 0 ? u"?"_s : u", ?"_s;
    return text;
}

std::optional<qint64> Sql::optionalId(int column) const
{
    // Without this check NULL would read as 0 and look like a real id.
    if (m_query.isNull(column))
        return std::nullopt;
    return m_query.value(column).toLongLong();
}

std::optional<QString> Sql::optionalText(int column) const
{
    if (m_query.isNull(column))
        return std::nullopt;
    return m_query.value(column).toString();
}

bool Sql::flag(int column) const
{
    const QVariant v = m_query.value(column);
    // QVariant's own conversion takes a text such as "f" for true, since only an empty text, "0"
    // and "false" count as false there. Texts are therefore compared with the accepted spellings,
    // and any other is false.
    if (v.typeId() == QMetaType::QString)
        return v.toString() == u"t"_s || v.toString() == u"true"_s || v.toString() == u"1"_s;
    return v.toBool();
}

QDateTime Sql::time(int column) const
{
    return parseTime(m_query.value(column));
}

QVariant Sql::timeValue(const QDateTime &utc)
{
    if (!utc.isValid())
        return QVariant(QMetaType(QMetaType::QString));
    const QDateTime u = utc.toUTC();
    const QDate date = u.date();
    const QTime time = u.time();
    // The fixed layout below has room for four year digits only.
    if (date.year() < 1 || date.year() > 9999)
        return QVariant(date.toString(Qt::ISODate) + u'T' + time.toString(u"HH:mm:ss.zzz"_s) + u'Z');
    // A batch of sales binds hundreds of these inside its transaction.
    QString text(24, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    // The time goes in as milliseconds since midnight: 06:07:08.123 is 22028123. The text starts
    // uninitialized, so all 24 characters must be written, the "Z" being the last at index 23.
    writeIsoMillis(out, date.year(), date.month(), date.day(), time.msecsSinceStartOfDay());
    out[23] = u'Z';
    return QVariant(text);
}

// Tries the cheapest reading first: a date-time from the driver, then the stored 24-character
// form, then the general ISO parser, then PostgreSQL's text form. NULL and unreadable text both
// give an invalid QDateTime.
QDateTime Sql::parseTime(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toUTC();
    QString text = value.toString();
    // The stored form "YYYY-MM-DDTHH:MM:SS.mmmZ", read without the general parser.
    if (text.size() == 24 && text.at(10) == u'T' && text.at(23) == u'Z') {
        // Builds the number digit by digit: number(0, 4) on "2024-03-05T…" goes 2, 20, 202, 2024.
        auto number = [&text](int from, int digits) {
            int value = 0;
            for (int i = from; i < from + digits; ++i)
                value = value * 10 + (text.at(i).unicode() - u'0');
            return value;
        };
        const QDateTime quick(QDate(number(0, 4), number(5, 2), number(8, 2)),
                              QTime(number(11, 2), number(14, 2), number(17, 2), number(20, 3)), Qt::UTC);
        // Parts out of range, such as month 13, make this invalid and leave the text to the
        // general parser.
        if (quick.isValid())
            return quick;
    }
    QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid()) {
        // PostgreSQL's text form: "2024-03-05 06:07:08.123+00"
        text.replace(u' ', u'T');
        // A bare hour offset gets its minutes: "+00" becomes "+00:00". An offset such as "+05:30"
        // has a colon at this position and stays as it is.
        if (text.size() > 3 && (text.at(text.size() - 3) == u'+' || text.at(text.size() - 3) == u'-'))
            text.append(u":00"_s);
        parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    }
    return parsed.toUTC();
}
