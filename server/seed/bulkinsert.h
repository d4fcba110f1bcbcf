// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

/// Rows of one table inserted many per statement: a seed of a million rows
/// spends its time in the statements' round trips and parsing, not in the rows.
/// Full statements of `rowsPerStatement` rows share one prepared text; the
/// rest goes out row by row at flush().
class BulkInsert
{
public:
    BulkInsert(const QSqlDatabase &db, const QString &table, const QStringList &columns, int rowsPerStatement = 200);
    ~BulkInsert();
    BulkInsert(const BulkInsert &) = delete;
    BulkInsert &operator=(const BulkInsert &) = delete;

    /// Queues one value of the current row; a row is complete after as many values as there are columns.
    BulkInsert &operator<<(const QVariant &value);
    /// Inserts what is queued.
    void flush();
    qint64 rowsInserted() const { return m_inserted; }

private:
    void insert(qsizetype from, qsizetype rows);

    QSqlDatabase m_db;
    QString m_head;
    QString m_row;
    qsizetype m_width;
    int m_rowsPerStatement;
    QString m_fullStatement;
    QVariantList m_values;
    qint64 m_inserted = 0;
};
