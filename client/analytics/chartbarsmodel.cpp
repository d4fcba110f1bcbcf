// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/analytics/chartbarsmodel.h"

#include "client/money/amountformat.h"
#include "client/money/profitband.h"

#include <cmath>

// Turns chart slots into rows that a view reads by role: label, bar height, colour, current
// marker, net and accessible name. setSlots() stores the period and current slot that rowData()
// needs besides the slot itself. The two text roles are registered with followLanguage().
ChartBarsModel::ChartBarsModel(QObject *parent)
    : RowsModel({{LabelRole, "label"},
                 {ValueRole, "value"},
                 {ColorRole, "barColor"},
                 {CurrentRole, "current"},
                 {NetRole, "net"},
                 {AccessibleNameRole, "accessibleName"}},
                parent)
{
    followLanguage({LabelRole, AccessibleNameRole});
}

void ChartBarsModel::setSlots(ChartRules::Period period, const QList<ChartRules::Slot> &slots, int currentSlot)
{
    // The same period and number of bars keeps the rows, so that the bars animate.
    if (period == m_period && slots.size() == count()) {
        // Set before updateRows(), because rowData() compares each index with it.
        m_current = currentSlot;
        updateRows(slots);
        return;
    }
    replaceRows(slots, [&] {
        m_period = period;
        m_current = currentSlot;
    });
}

QVariant ChartBarsModel::rowData(const ChartRules::Slot &slot, int index, int role) const
{
    // May be non-finite. The bar height and the spoken amount then fall back to 0, while NetRole
    // passes the value on as it is. A net of -250 gives a height of 250 but keeps -250 in NetRole.
    const double net = slot.net();
    switch (role) {
    case LabelRole:
        return ChartRules::bottomLabel(m_period, index);
    case ValueRole:
        // A loss is drawn upwards too; its colour tells it apart.
        return std::isfinite(net) ? std::abs(net) : 0.0;
    case ColorRole:
        return profitColor(net);
    case CurrentRole:
        return index == m_current;
    case NetRole:
        return net;
    case AccessibleNameRole:
        return ChartRules::bottomLabel(m_period, index) + u' ' + formatAmount(std::isfinite(net) ? net : 0.0);
    default:
        return {};
    }
}
