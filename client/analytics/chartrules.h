// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/analytics/periodsummary.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// What the profit charts draw, as plain values: the figures of each slot for the chosen
// store, the scale, the axis labels, the header, tooltip and legend texts. The QML item
// only places and paints them.
namespace ChartRules {

enum class Period { week, year };

/// One day or month of a chart, summed for the chosen store.
struct Slot
{
    double profit = 0;
    double cash = 0;
    double expenses = 0;
    std::optional<QDateTime> date; ///< absent for a slot nothing is known of

    double net() const { return profit - expenses; }
    friend bool operator==(const Slot &, const Slot &) = default;
};

struct Totals
{
    double profit = 0;
    double cash = 0;
    double expenses = 0;
    double net() const { return profit - expenses; }
};

struct Scale
{
    double interval = 0;
    double maximum = 0;
    int labelWidth = 0;
    friend bool operator==(const Scale &, const Scale &) = default;
};

/// How a span of text is coloured: by the theme (normal, muted) or by a profit band colour.
enum class Tone { normal, muted, red, yellow, green, indigo };

struct Span
{
    QString text;
    Tone tone = Tone::normal;
    bool bold = false;
    friend bool operator==(const Span &, const Span &) = default;
};

inline constexpr qint64 AllStores = -1;

int slotCount(Period period);
/// The figures of `entries[position]` for the store (all stores for AllStores); an absent
/// entry or a position past the list gives zeros. Expenses dated after `now` count as 0.
Slot sumSlot(const PeriodEntries &entries, int position, qint64 storeId, const QDateTime &now);
QList<Slot> slotsOf(Period period, const PeriodEntries &entries, qint64 storeId, const QDateTime &now);
Totals totalsOf(const QList<Slot> &slots);

/// The row of the scale table for the largest figure drawn.
Scale scaleFor(double largest);
/// The largest absolute profit, expense or net of the slots (0 for none).
double largestFigure(const QList<Slot> &slots);
/// 0, one interval, two … up to the maximum.
QList<double> axisValues(const Scale &scale);
/// "2k", "1.5m", "500": thousands and millions shortened.
QString axisLabel(double value);

QString bottomLabel(Period period, int slot);
/// The slot of today's weekday or this month, whatever period is shown.
int currentSlot(Period period, const QDateTime &now);

/// Title, net and cash of the header; "###" and "#,###" while masked.
QList<Span> headerSpans(Period period, const Totals &totals, bool masked);
/// The range between the navigation buttons: the year, or Monday • Sunday of the week.
QString rangeText(Period period, const QDateTime &shownDate);
/// A tooltip only for a slot with a profit or an expense.
bool hasTooltip(const Slot &slot);
QString tooltipTitle(Period period, const Slot &slot);
QList<Span> tooltipSpans(const Slot &slot);
QList<Span> legendSpans();

/// The spans as one line for a screen reader: each line break becomes ", ".
QString plainText(const QList<Span> &spans);

/// The spans as styled text for a QML Text, with the theme's two colours.
QString styledText(const QList<Span> &spans, const QColor &normal, const QColor &muted);

} // namespace ChartRules
