// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <optional>
#include <span>

/// A prepared statement with positional bound values that throws DbError on
/// failure, and reads columns in the forms both dialects return (SQLite gives
/// texts and integers where PostgreSQL gives timestamps and booleans).
class Sql
{
public:
    Sql(const QSqlDatabase &db, const QString &statement);
    ~Sql();
    Sql(const Sql &) = delete;
    Sql &operator=(const Sql &) = delete;

    /// Runs a fixed statement that takes no values (schema changes, locks), which
    /// PostgreSQL cannot prepare.
    static void execFixed(const QSqlDatabase &db, const QString &statement);

    Sql &bind(const QVariant &value);
    Sql &bind(const QString &value) { return bind(QVariant(value)); }
    Sql &bind(qint64 value) { return bind(QVariant(value)); }
    Sql &bind(int value) { return bind(QVariant(qint64(value))); }
    Sql &bind(double value) { return bind(QVariant(value)); }
    Sql &bind(bool value) { return bind(QVariant(value)); }
    Sql &bind(const QDateTime &utc) { return bind(timeValue(utc)); }
    Sql &bind(const std::optional<QString> &value);
    Sql &bind(const std::optional<qint64> &value);
    Sql &bind(const std::optional<double> &value);

    /// Runs the statement; returns *this for chained reads.
    Sql &exec();
    /// Runs a statement that returns no rows with `values` bound in order (in
    /// place of bind() calls). On SQLite they go to the library directly: for a
    /// wide INSERT, Qt's binding costs more than the insert itself.
    void execValues(std::span<const QVariant> values);
    bool next() { return m_query.next(); }
    int rowsAffected() const { return m_query.numRowsAffected(); }
    QSqlQuery &query() { return m_query; }

    QVariant value(int column) const { return m_query.value(column); }
    bool isNull(int column) const { return m_query.isNull(column); }
    qint64 id(int column) const { return m_query.value(column).toLongLong(); }
    std::optional<qint64> optionalId(int column) const;
    double real(int column) const { return m_query.value(column).toDouble(); }
    QString text(int column) const { return m_query.value(column).toString(); }
    std::optional<QString> optionalText(int column) const;
    bool flag(int column) const;
    QDateTime time(int column) const;

    /// "?, ?, …" with `count` places: an IN list of a fixed size, its last
    /// places filled with a repeat, is one prepared statement for any number of values.
    static QString places(qsizetype count);
    /// How many values an IN list of places() takes at most.
    static constexpr qsizetype listPlaces = 100;

    /// The text a date-time is stored and bound as: the UTC instant with "Z",
    /// which sorts in SQLite and casts to timestamptz in PostgreSQL.
    static QVariant timeValue(const QDateTime &utc);
    static QDateTime parseTime(const QVariant &value);

private:
    QSqlQuery m_query;
    QString m_statement;
    QString m_connection;
};
