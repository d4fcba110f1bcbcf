// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <utility>

/// What every list model of the client shares: the number of rows as `count`, notified
/// whenever it changes, the role names from one table and the index checks. A subclass
/// says how many rows it has and what a row holds under a role; `RowsModel<Row>` keeps
/// the rows for the models that own a plain list of them. The signals live here because
/// a template cannot carry Q_OBJECT.
class RowsModelBase : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The base of the list models.")

    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    using RoleNames = QHash<int, QByteArray>;

    int count() const { return rowTotal(); }

    int rowCount(const QModelIndex &parent = {}) const final;
    QVariant data(const QModelIndex &index, int role) const final;
    QHash<int, QByteArray> roleNames() const final;

Q_SIGNALS:
    void countChanged();

protected:
    RowsModelBase(RoleNames roleNames, QObject *parent);

    virtual int rowTotal() const = 0;
    /// What row `row` (a valid one) holds under `role`.
    virtual QVariant dataAt(int row, int role) const = 0;

    /// Runs `change` inside one model reset; `count` notifies when the number of rows moved.
    template<typename Change> void resetRows(Change &&change)
    {
        const int before = count();
        beginResetModel();
        std::forward<Change>(change)();
        endResetModel();
        notifyCountFrom(before);
    }
    /// Every row is read again under `roles` (all roles when empty); views keep their delegates.
    void refreshRows(const QList<int> &roles = {});
    void refreshRow(int row, const QList<int> &roles = {});
    /// For rows with texts translated where they are read: every row is read again under
    /// `roles` (all when empty) when the interface language changes.
    void followLanguage(const QList<int> &roles = {});
    void notifyCountFrom(int before);

private:
    RoleNames m_roleNames;
};
