// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/analytics/chartrules.h"
#include "client/kit/rowsmodel.h"

#include <QtQml/qqmlregistration.h>

/// The bars of a profit chart, one row per day or month: the height to draw (the size of
/// the net result), its band colour, the axis label below it and whether that label is
/// today's or this month's. Rows keep their place when the figures change, so the bars
/// animate from the old heights.
class ChartBarsModel : public ROWS_MODEL(ChartRules::Slot)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each PeriodChart has one.")

public:
    enum Role {
        LabelRole = Qt::UserRole + 1,
        ValueRole,
        ColorRole,
        CurrentRole,
        NetRole,
        AccessibleNameRole, ///< the label and the net, as a screen reader says the bar
    };

    explicit ChartBarsModel(QObject *parent = nullptr);

    void setSlots(ChartRules::Period period, const QList<ChartRules::Slot> &slots, int currentSlot);

private:
    QVariant rowData(const ChartRules::Slot &slot, int index, int role) const override;

    ChartRules::Period m_period = ChartRules::Period::week;
    int m_current = -1;
};
