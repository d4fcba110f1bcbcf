// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/seed/bulkinsert.h"

#include "server/db/sql.h"

#include <span>

using namespace Qt::StringLiterals;

// Collects values in one flat list and sends them as multi-row INSERTs. The constructor builds the
// full statement's text once, operator<< sends a batch as soon as the list holds one, and flush()
// sends the remaining rows. The owner must call flush() at the end, since the destructor inserts
// nothing.
BulkInsert::BulkInsert(const QSqlDatabase &db, const QString &table, const QStringList &columns, int rowsPerStatement)
    : m_db(db), m_head(u"INSERT INTO %1 (%2) VALUES "_s.arg(table, columns.join(u", "_s))),
      m_row(u'(' + Sql::places(columns.size()) + u')'), m_width(columns.size()), m_rowsPerStatement(rowsPerStatement)
{
    m_fullStatement = m_head;
    for (int row = 0; row < m_rowsPerStatement; ++row)
        m_fullStatement += (row == 0 ? QString() : u", "_s) + m_row;
    m_values.reserve(m_width * m_rowsPerStatement);
}

BulkInsert::~BulkInsert() = default;

BulkInsert &BulkInsert::operator<<(const QVariant &value)
{
    m_values << value;
    if (m_values.size() == m_width * m_rowsPerStatement) {
        insert(0, m_rowsPerStatement);
        m_values.clear();
    }
    return *this;
}

void BulkInsert::flush()
{
    // Rounds down, so the values of an unfinished row are discarded: 7 values at width 3 insert 2
    // rows.
    const qsizetype rows = m_values.size() / m_width;
    for (qsizetype row = 0; row < rows; ++row)
        insert(row, 1);
    m_values.clear();
}

void BulkInsert::insert(qsizetype from, qsizetype rows)
{
    Sql statement(m_db, rows == m_rowsPerStatement ? m_fullStatement : m_head + m_row);
    statement.execValues(std::span(m_values.constData() + from * m_width, size_t(rows * m_width)));
    m_inserted += rows;
}
