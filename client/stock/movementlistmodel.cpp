// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/stock/movementlistmodel.h"

#include "client/calendar/dateformat.h"
#include "client/kit/followtexts.h"
#include "client/model/admin.h"
#include "client/model/item.h"
#include "client/model/store.h"
#include "client/money/amountformat.h"
#include "client/stock/daygroups.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// Keeps movements as a flat list of rows, each paired with its day, and writes their texts when a
// view reads a role. Both ways of filling it end in one replacement of all rows; they differ in
// where the day comes from, the movement's creation time or the key of its group. As the texts are
// not stored, a change of language or of price visibility keeps the rows and only names the roles
// to be read again.
const QString CardTime = u".d-.m-.Y .h:.mn"_s;

QString storeName(const Box<Store> &store)
{
    return store ? store->name.value_or(QString()) : QString();
}

QString amountOf(const std::optional<Number> &value)
{
    // A missing amount is written as zero, not as an empty text.
    return formatAmount(value ? value->toDouble() : 0);
}
} // namespace

MovementListModel::MovementListModel(QObject *parent)
    : RowsModel({{ItemNameRole, "itemName"},
                 {TimeTextRole, "timeText"},
                 {DetailsTimeTextRole, "detailsTimeText"},
                 {HasSourceRole, "hasSource"},
                 {SourceNameRole, "sourceName"},
                 {DestinationNameRole, "destinationName"},
                 {QuantityTextRole, "quantityText"},
                 {PriceTextRole, "priceText"},
                 {DetailsPriceTextRole, "detailsPriceText"},
                 {TypeTextRole, "typeText"},
                 {TypeColorRole, "typeColor"},
                 {HasNoteRole, "hasNote"},
                 {NoteRole, "note"},
                 {ByTextRole, "byText"},
                 {DayHeaderRole, "dayHeader"},
                 {FirstOfDayRole, "firstOfDay"}},
                parent)
{
    // These are the roles written with a translation or a date format. A new role of that kind
    // must be added here, or its cards keep the old text after a language switch.
    followTexts(this, [this] {
        refreshRows({TimeTextRole, DetailsTimeTextRole, TypeTextRole, ByTextRole, DayHeaderRole});
    });
}

QString MovementListModel::typeColor(MovementType type)
{
    switch (type) {
    case MovementType::add:
        return u"#3F51B5"_s; // indigo
    case MovementType::transfer:
        return u"#E91E63"_s; // pink
    case MovementType::change:
        return u"#FF9800"_s; // orange
    }
    // Reached only by a value outside the three cases; it is the same grey that rowData gives a
    // movement without a type.
    return u"#9E9E9E"_s;
}

QString MovementListModel::typeText(MovementType type)
{
    switch (type) {
    case MovementType::add:
        return tr("ADD");
    case MovementType::transfer:
        return tr("TRANSFER");
    case MovementType::change:
        return tr("CHANGE");
    }
    return {};
}

QVariant MovementListModel::rowData(const Row &row, int index, int role) const
{
    const InventoryMovement &movement = row.movement;
    switch (role) {
    case ItemNameRole:
        return movement.item ? movement.item->name.value_or(QString()) : QString();
    case TimeTextRole:
        return movement.createdAt ? displayDate(*movement.createdAt, CardTime, Calender::gc) : QString();
    case DetailsTimeTextRole:
        return movement.createdAt ? displayDate(*movement.createdAt, CardTime, Calender::ec) : QString();
    case HasSourceRole:
        return bool(movement.sourceStore);
    case SourceNameRole:
        return storeName(movement.sourceStore);
    case DestinationNameRole:
        return storeName(movement.destinationStore);
    case QuantityTextRole:
        return amountOf(movement.quantity);
    case PriceTextRole:
        // The price is held back here in the model, so a view without the right to it receives
        // only the dots.
        return m_showPrices ? amountOf(movement.price) : u"..."_s;
    case DetailsPriceTextRole:
        return m_showPrices ? amountOf(movement.price) + u" br"_s : u"..."_s;
    case TypeTextRole:
        return movement.movementType ? typeText(*movement.movementType) : QString();
    case TypeColorRole:
        return movement.movementType ? typeColor(*movement.movementType) : u"#9E9E9E"_s;
    case HasNoteRole:
        return movement.note.has_value() && !movement.note->isEmpty();
    case NoteRole:
        return movement.note.value_or(QString());
    case ByTextRole:
        if (!movement.admin)
            return QString();
        // The space is added even when a name is missing: with no last name the text ends in a
        // space.
        return tr("by %1").arg(movement.admin->firstName.value_or(QString()) + u' ' +
                               movement.admin->lastName.value_or(QString()));
    case DayHeaderRole:
        return dayHeading(row.day);
    case FirstOfDayRole:
        // Compares with the row above, which works only while the rows of one day stand together;
        // both setters append them that way. Days 3, 3, 4 give true, false, true. Rows without a
        // day compare as equal, so neighbours among them share one header.
        return index == 0 || rowAt(index - 1).day != row.day;
    default:
        return {};
    }
}

void MovementListModel::setMovements(const QList<InventoryMovement> &movements)
{
    QList<Row> rows;
    rows.reserve(movements.size());
    const auto groups = groupByDay(movements, [](const InventoryMovement &movement) { return movement.createdAt; });
    for (const DayGroup<InventoryMovement> &group : groups) {
        for (const InventoryMovement &movement : group.entries)
            rows.append({movement, group.day});
    }
    replaceRows(std::move(rows));
}

void MovementListModel::setGroups(const QMap<QString, QList<InventoryMovement>> &groups)
{
    QList<std::pair<QDate, QString>> days;
    // Only the first ten characters are read as the date, so a key like 2024-03-05T00:00:00 counts
    // as 2024-03-05. The whole key is kept beside it for the lookup below.
    for (auto group = groups.begin(); group != groups.end(); ++group)
        days.append({QDate::fromString(group.key().left(10), Qt::ISODate), group.key()});
    // A key that is no date gives an invalid QDate, which sorts before the valid ones. Keys with
    // the same date end up next to each other, in the map's order, and so share one header.
    std::stable_sort(days.begin(), days.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<Row> rows;
    for (const auto &[day, key] : std::as_const(days)) {
        // An invalid date becomes no day at all, the same form a movement without a date has in
        // setMovements.
        const std::optional<QDate> shown = day.isValid() ? std::optional(day) : std::nullopt;
        for (const InventoryMovement &movement : groups.value(key))
            rows.append({movement, shown});
    }
    replaceRows(std::move(rows));
}

void MovementListModel::setShowPrices(bool show)
{
    if (show == m_showPrices)
        return;
    m_showPrices = show;
    // Only the two price roles are announced, so the rows are not reset for a change of rights.
    refreshRows({PriceTextRole, DetailsPriceTextRole});
    Q_EMIT showPricesChanged();
}
