// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/rowsmodelbase.h"

#include <QList>

/// A list model that owns its rows as a list of `Row`: a subclass builds the rows and says
/// what one holds under each role; the count, the resets and the index checks are here.
template<typename Row> class RowsModel : public RowsModelBase
{
public:
    const QList<Row> &rows() const { return m_rows; }
    /// The row at `row`, which must be one of 0 … count() − 1.
    const Row &rowAt(int row) const { return m_rows.at(row); }

protected:
    using RowsModelBase::RowsModelBase;

    /// What `row`, at `index`, holds under `role`.
    virtual QVariant rowData(const Row &row, int index, int role) const = 0;

    /// Replaces every row in one reset.
    void replaceRows(QList<Row> rows)
    {
        resetRows([&] { m_rows = std::move(rows); });
    }
    /// Replaces every row and, inside the same reset, what `also` changes beside them.
    template<typename Also> void replaceRows(QList<Row> rows, Also &&also)
    {
        resetRows([&] {
            m_rows = std::move(rows);
            std::forward<Also>(also)();
        });
    }
    /// The same number of rows with new contents, read again under `roles` (all when
    /// empty): a view keeps its delegates, so a row being swiped or tapped stays alive.
    void updateRows(QList<Row> rows, const QList<int> &roles = {})
    {
        Q_ASSERT(rows.size() == m_rows.size());
        m_rows = std::move(rows);
        refreshRows(roles);
    }
    void appendRow(Row row)
    {
        const int at = count();
        beginInsertRows({}, at, at);
        m_rows.append(std::move(row));
        endInsertRows();
        Q_EMIT countChanged();
    }
    void removeRowAt(int row)
    {
        if (row < 0 || row >= count())
            return;
        beginRemoveRows({}, row, row);
        m_rows.removeAt(row);
        endRemoveRows();
        Q_EMIT countChanged();
    }

private:
    int rowTotal() const final { return static_cast<int>(m_rows.size()); }
    QVariant dataAt(int row, int role) const final { return rowData(m_rows.at(row), row, role); }

    QList<Row> m_rows;
};

/// The base to name in a list model's class head: `class StaffModel : public ROWS_MODEL(StaffRow)`.
/// C++ gets the template; moc, and through it the QML type registrar, get `RowsModelBase`, the
/// nearest class with a meta-object, since a template's name is not a type QML tools can find.
#ifdef Q_MOC_RUN
#define ROWS_MODEL(Row) RowsModelBase
#else
#define ROWS_MODEL(Row) RowsModel<Row>
#endif
