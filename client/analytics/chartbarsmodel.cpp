// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/analytics/chartbarsmodel.h"

#include "client/money/amountformat.h"
#include "client/money/profitband.h"

#include <cmath>

void ChartBarsModel::setSlots(ChartRules::Period period, const QList<ChartRules::Slot> &slots, int currentSlot)
{
    const bool sameRows = period == m_period && slots.size() == m_slots.size();
    if (!sameRows)
        beginResetModel();
    m_period = period;
    m_slots = slots;
    m_current = currentSlot;
    if (!sameRows)
        endResetModel();
    else if (!m_slots.isEmpty())
        Q_EMIT dataChanged(index(0), index(rowCount() - 1));
}

int ChartBarsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_slots.size());
}

QVariant ChartBarsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ChartRules::Slot &slot = m_slots.at(index.row());
    const double net = slot.net();
    switch (role) {
    case LabelRole:
        return ChartRules::bottomLabel(m_period, index.row());
    case ValueRole:
        // A loss is drawn upwards too; its colour tells it apart.
        return std::isfinite(net) ? std::abs(net) : 0.0;
    case ColorRole:
        return profitColor(net);
    case CurrentRole:
        return index.row() == m_current;
    case NetRole:
        return net;
    case AccessibleNameRole:
        return ChartRules::bottomLabel(m_period, index.row()) + u' ' + formatAmount(std::isfinite(net) ? net : 0.0);
    default:
        return {};
    }
}

QHash<int, QByteArray> ChartBarsModel::roleNames() const
{
    return {{LabelRole, "label"},     {ValueRole, "value"}, {ColorRole, "barColor"},
            {CurrentRole, "current"}, {NetRole, "net"},     {AccessibleNameRole, "accessibleName"}};
}
