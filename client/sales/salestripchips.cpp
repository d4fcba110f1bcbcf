// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/sales/salestripchips.h"

#include "client/calendar/dateformat.h"
#include "client/model/item.h"
#include "client/model/sale.h"
#include "client/money/amountformat.h"

#include <QVariantMap>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {
// Builds the short label and value pairs that describe a stock row and its last sale. of collects
// them in display order, with amounts read through amount, where a missing number counts as 0, and
// the sale's age worded by relativeTime. toVariant then turns the chips into maps that QML can
// read.
double amount(const std::optional<Number> &number)
{
    return number ? number->toDouble() : 0.0;
}

QString counted(double count, const QString &unit)
{
    // Rounds to the nearest whole number. relativeTime passes 1.5 or more, so the result is at
    // least 2 and the plural unit fits.
    return QString::number(qint64(std::llround(count))) + u' ' + unit;
}
} // namespace

// Takes the first span whose limit lies above the elapsed time, so the order of the tests matters.
// 100 minutes is past the 90 minute limit but under 24 hours, and its 1.67 hours read "2 hours
// ago".
QString SaleStripChip::relativeTime(const QDateTime &then, const QDateTime &now)
{
    // Both are wall-clock times of the same clock; their fields are compared as written.
    const QDateTime from(then.date(), then.time(), Qt::UTC);
    const QDateTime to(now.date(), now.time(), Qt::UTC);
    // A time later than now is cut to 0 and reads "a moment ago".
    const double seconds = std::max<qint64>(0, from.secsTo(to));
    const double minutes = seconds / 60;
    const double hours = minutes / 60;
    const double days = hours / 24;
    // Months count as 30 days and years as 365, so 364 days is 12.1 months and reads "12 months
    // ago".
    const double months = days / 30;
    const double years = days / 365;
    QString span;
    if (seconds < 45)
        span = u"a moment"_s;
    else if (seconds < 90)
        span = u"a minute"_s;
    else if (minutes < 45)
        span = counted(minutes, u"minutes"_s);
    else if (minutes < 90)
        span = u"about an hour"_s;
    else if (hours < 24)
        span = counted(hours, u"hours"_s);
    else if (hours < 48)
        span = u"a day"_s;
    else if (days < 30)
        span = counted(days, u"days"_s);
    else if (days < 60)
        span = u"about a month"_s;
    else if (days < 365)
        span = counted(months, u"months"_s);
    else if (years < 2)
        span = u"about a year"_s;
    else
        span = counted(years, u"years"_s);
    return span + u" ago"_s;
}

QList<SaleStripChip> SaleStripChip::of(const Inventory &row, bool headOrManager, const QDateTime &now)
{
    QList<SaleStripChip> chips;
    chips.append({{}, row.item ? row.item->name.value_or(QString()) : QString()});
    const double minRestock = row.item ? amount(row.item->minRestock) : 0.0;
    const double quantity = amount(row.quantity);
    // Outlined once the stock is down to the restock level: a minimum of 5 outlines a quantity of
    // 5 but not 6. Without a minimum the level is 0, so an empty stock is still outlined.
    chips.append({u"Stock "_s, formatAmount(quantity), minRestock >= quantity});
    if (headOrManager)
        chips.append({u"Purchased "_s, formatAmount(amount(row.price)) + u" BR"_s});
    // The first entry is taken as the last sale, so the list has to come newest first. The pointer
    // refers into row and is used only during this call.
    const Sale *last =
        row.item && row.item->sales && !row.item->sales->isEmpty() ? &row.item->sales->constFirst() : nullptr;
    if (!last) {
        chips.append({{}, u"No Sale Recorded!"_s});
        return chips;
    }
    chips.append({u"Last Sale "_s, formatAmount(amount(last->unitPrice)) + u" BR"_s});
    // Without a valid date this stays empty, and the chip is still added with a blank value.
    QString when;
    if (last->date && last->date->isValid())
        when = displayDate(*last->date, u".M .d, .y"_s) + u" • "_s + relativeTime(*last->date, now);
    chips.append({u"Last Sale Date "_s, u" "_s + when});
    return chips;
}

QVariantList SaleStripChip::toVariant(const QList<SaleStripChip> &chips)
{
    // The keys are the names QML reads, so they must change together with the QML that uses them.
    QVariantList list;
    for (const SaleStripChip &chip : chips)
        list.append(QVariantMap{{u"label"_s, chip.label}, {u"value"_s, chip.value}, {u"outlined"_s, chip.outlined}});
    return list;
}
