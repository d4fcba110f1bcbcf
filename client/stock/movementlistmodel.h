// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/rowsmodel.h"
#include "client/model/inventorymovement.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

/// One movement card and the day it is headed by (none for a movement without a date).
struct MovementRow
{
    InventoryMovement movement;
    std::optional<QDate> day;
};

/// Movement cards, each with its texts ready: the item, the times on the card (Gregorian)
/// and in the details (Ethiopian), the stores, the quantity and price (the price only for
/// the head and the manager, "..." for others), the type's badge and colour and who made
/// it. Movements come as a plain list, grouped by day like the item details' other lists, or
/// as the server's day groups; every card carries the header of its day, so a list view can
/// head each day's cards.
class MovementListModel : public ROWS_MODEL(MovementRow)
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool showPrices READ showPrices WRITE setShowPrices NOTIFY showPricesChanged)

public:
    enum Role {
        ItemNameRole = Qt::UserRole + 1,
        TimeTextRole,
        DetailsTimeTextRole,
        HasSourceRole,
        SourceNameRole,
        DestinationNameRole,
        QuantityTextRole,
        PriceTextRole,
        DetailsPriceTextRole,
        TypeTextRole,
        TypeColorRole,
        HasNoteRole,
        NoteRole,
        ByTextRole,
        DayHeaderRole,
        FirstOfDayRole, ///< the first card of its day, which carries the day's header
    };

    explicit MovementListModel(QObject *parent = nullptr);

    /// The movements grouped by the day of their creation, days in the order of their first
    /// movement, movements in the given order within a day.
    void setMovements(const QList<InventoryMovement> &movements);
    /// Each group's movements under its day, the days oldest first (by the key read as a date).
    void setGroups(const QMap<QString, QList<InventoryMovement>> &groups);

    bool showPrices() const { return m_showPrices; }
    void setShowPrices(bool show);

    /// The colour of a movement type's badge, the colour of its form's button.
    static QString typeColor(MovementType type);
    /// The type's badge, in the language of the moment.
    static QString typeText(MovementType type);

Q_SIGNALS:
    void showPricesChanged();

private:
    using Row = MovementRow;

    QVariant rowData(const Row &row, int index, int role) const override;

    bool m_showPrices = false;
};
