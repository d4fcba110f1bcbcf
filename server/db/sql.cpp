// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/db/sql.h"

#include "server/db/database.h"
#include "server/db/dberror.h"

#include <QSqlError>

using namespace Qt::StringLiterals;

Sql::Sql(const QSqlDatabase &db, const QString &statement) : m_statement(statement), m_connection(db.connectionName())
{
    if (std::optional<QSqlQuery> kept = Database::takeStatement(m_connection, statement)) {
        m_query = std::move(*kept);
        return;
    }
    m_query = QSqlQuery(db);
    m_query.setForwardOnly(true);
    if (!m_query.prepare(statement))
        throw DbError(u"prepare failed: "_s + m_query.lastError().text() + u" in: "_s + statement,
                      m_query.lastError().nativeErrorCode());
}

Sql::~Sql()
{
    // finish() ends the statement's read, so a kept statement holds no snapshot.
    m_query.finish();
    Database::keepStatement(m_connection, m_statement, m_query);
}

void Sql::execFixed(const QSqlDatabase &db, const QString &statement)
{
    QSqlQuery query(db);
    if (!query.exec(statement))
        throw DbError(u"statement failed: "_s + query.lastError().text() + u" in: "_s + statement,
                      query.lastError().nativeErrorCode());
}

Sql &Sql::bind(const QVariant &value)
{
    m_query.addBindValue(value);
    return *this;
}

Sql &Sql::bind(const std::optional<QString> &value)
{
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

std::optional<qint64> Sql::optionalId(int column) const
{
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
    return QVariant(u.date().toString(Qt::ISODate) + u'T' + u.time().toString(u"HH:mm:ss.zzz"_s) + u'Z');
}

QDateTime Sql::parseTime(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toUTC();
    QString text = value.toString();
    // The stored form "YYYY-MM-DDTHH:MM:SS.mmmZ", read without the general parser.
    if (text.size() == 24 && text.at(10) == u'T' && text.at(23) == u'Z') {
        auto number = [&text](int from, int digits) {
            int value = 0;
            for (int i = from; i < from + digits; ++i)
                value = value * 10 + (text.at(i).unicode() - u'0');
            return value;
        };
        const QDateTime quick(QDate(number(0, 4), number(5, 2), number(8, 2)),
                              QTime(number(11, 2), number(14, 2), number(17, 2), number(20, 3)), Qt::UTC);
        if (quick.isValid())
            return quick;
    }
    QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid()) {
        // PostgreSQL's text form: "2024-03-05 06:07:08.123+00"
        text.replace(u' ', u'T');
        if (text.size() > 3 && (text.at(text.size() - 3) == u'+' || text.at(text.size() - 3) == u'-'))
            text.append(u":00"_s);
        parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    }
    return parsed.toUTC();
}
