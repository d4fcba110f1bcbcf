// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/rowsmodel.h"
#include "client/model/inventory.h"

#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

/// The stock rows the sale form proposes for the typed start of a name, as the chips above
/// the form: which rows match, in which order, and which chip is the selected one.
class SaleSuggestions : public ROWS_MODEL(Inventory)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the sale form.")

    /// The chip of the selected row, -1 when the selected row is not among the chips.
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)

public:
    enum Role { NameRole = Qt::UserRole + 1, SelectedRole };

    explicit SaleSuggestions(QObject *parent = nullptr);

    /// The rows of the chosen store (every row for none) whose item name starts with `text`,
    /// letter case aside, the item with the newest last sale first; items never sold come
    /// last, in the order they came.
    static QList<Inventory> match(const QList<Inventory> &rows, std::optional<qint64> chosenStoreId,
                                  const QString &text);
    /// The item's name, empty when the row has no item or it no name.
    static QString nameOf(const Inventory &row);

    void setRows(QList<Inventory> rows, int selectedIndex);
    void clear() { setRows({}, -1); }
    void setSelectedIndex(int index);

    int selectedIndex() const { return m_selected; }

Q_SIGNALS:
    void selectedIndexChanged();

private:
    QVariant rowData(const Inventory &row, int index, int role) const override;

    int m_selected = -1;
};
