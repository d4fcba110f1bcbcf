// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/kit/rowsmodelbase.h"
#include "client/kit/languagewatch.h"

RowsModelBase::RowsModelBase(RoleNames roleNames, QObject *parent)
    : QAbstractListModel(parent), m_roleNames(std::move(roleNames))
{
}

int RowsModelBase::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a row of this flat list, and rows have no children.
    return parent.isValid() ? 0 : rowTotal();
}

QVariant RowsModelBase::data(const QModelIndex &index, int role) const
{
    // Turns away indexes that are invalid, out of range or from another model, so `dataAt` can
    // rely on a valid row.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return dataAt(index.row(), role);
}

QHash<int, QByteArray> RowsModelBase::roleNames() const
{
    return m_roleNames;
}

void RowsModelBase::refreshRows(const QList<int> &roles)
{
    // An empty list has no first or last index to name in the signal.
    if (rowTotal() > 0)
        Q_EMIT dataChanged(index(0), index(rowTotal() - 1), roles);
}

void RowsModelBase::refreshRow(int row, const QList<int> &roles)
{
    if (row >= 0 && row < rowTotal())
        Q_EMIT dataChanged(index(row), index(row), roles);
}

void RowsModelBase::followLanguage(const QList<int> &roles)
{
    // With `this` as the context, the connection ends with the model.
    connect(&LanguageWatch::instance(), &LanguageWatch::changed, this, [this, roles] { refreshRows(roles); });
}

void RowsModelBase::notifyCountFrom(int before)
{
    if (before != rowTotal())
        Q_EMIT countChanged();
}
