// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/stock/itemmovementsmodel.h"

#include "client/calendar/dateformat.h"
#include "client/model/store.h"
#include "client/money/amountformat.h"
#include "client/stock/daygroups.h"

using namespace Qt::StringLiterals;

namespace {
// Flattens an item's movements into one list of display rows: a heading for each day, then that
// day's movements with their texts and colour already worked out, so data() only looks values up.
// setMovements() replaces the whole list at once, and the helpers here supply the colour and the
// store names of a row.
QString storeName(const Box<Store> &store)
{
    return store && store->name ? *store->name : QString();
}

// Indigo for adding stock, pink for a transfer, orange for a change.
QColor colourOf(const std::optional<MovementType> &type)
{
    // A movement without a type is coloured as an addition, though its title stays empty.
    switch (type.value_or(MovementType::add)) {
    case MovementType::add:
        return QColor(u"#3F51B5"_s);
    case MovementType::transfer:
        return QColor(u"#E91E63"_s);
    case MovementType::change:
        return QColor(u"#FF9800"_s);
    }
    // Reached only by a value outside the enumeration, which gets an invalid colour.
    return {};
}

// Names are compared, not ids. Main to Shop gives both with an arrow; Main to Main, or Main with
// the other side unknown, gives just Main; two unknown stores give an empty text, which
// setMovements() leaves out.
QString placesOf(const InventoryMovement &movement)
{
    const QString from = storeName(movement.sourceStore);
    const QString to = storeName(movement.destinationStore);
    if (!from.isEmpty() && !to.isEmpty() && from != to)
        return from + u" → "_s + to;
    return to.isEmpty() ? from : to;
}
} // namespace

void ItemMovementsModel::setMovements(const QList<InventoryMovement> &movements)
{
    QList<Row> rows;
    const auto groups = groupByDay(movements, [](const InventoryMovement &movement) { return movement.createdAt; });
    for (const DayGroup<InventoryMovement> &group : groups) {
        // A heading sets just its flag and title. Three movements on two days make five rows.
        Row heading;
        heading.heading = true;
        heading.title = dayHeading(group.day);
        rows.append(heading);
        for (const InventoryMovement &movement : group.entries) {
            Row row;
            row.title = movement.movementType ? label(*movement.movementType) : QString();
            // A missing quantity or price is shown as zero.
            row.detailText = formatAmount(movement.quantity ? movement.quantity->toDouble() : 0) + u" × "_s +
                             formatAmount(movement.price ? movement.price->toDouble() : 0, u"###,###.## BR"_s);
            const QString places = placesOf(movement);
            if (!places.isEmpty())
                row.detailText += u"  •  "_s + places;
            row.timeText = movement.createdAt ? formatGregorian(*movement.createdAt, u".d-.m-.Y .h:.mn"_s) : QString();
            row.note = movement.note.value_or(QString());
            row.colour = colourOf(movement.movementType);
            rows.append(row);
        }
    }
    // Compared before the move, while m_rows still holds the old list. countChanged goes out after
    // the reset, when rowCount() already gives the new size.
    const bool resized = rows.size() != m_rows.size();
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    if (resized)
        Q_EMIT countChanged();
}

int ItemMovementsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant ItemMovementsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case HeadingRole:
        return row.heading;
    case TitleRole:
        return row.title;
    case DetailTextRole:
        return row.detailText;
    case TimeTextRole:
        return row.timeText;
    case NoteRole:
        return row.note;
    case KindColourRole:
        return row.colour;
    default:
        return {};
    }
}

QHash<int, QByteArray> ItemMovementsModel::roleNames() const
{
    return {{HeadingRole, "heading"},   {TitleRole, "title"}, {DetailTextRole, "detailText"},
            {TimeTextRole, "timeText"}, {NoteRole, "note"},   {KindColourRole, "kindColour"}};
}
