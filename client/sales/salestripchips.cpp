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
// Describes a stock row as a short list of labelled chips and puts the age of its last sale into
// words. The chips are built in a fixed order, with a missing number counting as 0, and are then
// packed into maps for QML. The current time comes in as a parameter, so the same input gives the
// same chips.
double amount(const std::optional<Number> &number)
{
    return number ? number->toDouble() : 0.0;
}

qint64 rounded(double count)
{
    return qint64(std::llround(count));
}
} // namespace

QString SaleStripChip::relativeTime(const QDateTime &then, const QDateTime &now)
{
    // Both are wall-clock times of the same clock; their fields are compared as written.
    const QDateTime from(then.date(), then.time(), Qt::UTC);
    // With both marked as UTC, no daylight saving shift enters the difference.
    const QDateTime to(now.date(), now.time(), Qt::UTC);
    const double seconds = std::max<qint64>(0, from.secsTo(to));
    const double minutes = seconds / 60;
    const double hours = minutes / 60;
    const double days = hours / 24;
    const double months = days / 30;
    const double years = days / 365;
    // Each counted span is 2 or more: one of its unit has a text of its own.
    if (seconds < 45)
        return tr("a moment ago");
    // The tests run from short to long and the first that fits wins, so each relies on those
    // before it.
    if (seconds < 90)
        return tr("a minute ago");
    // Starts at 90 seconds, which is 1.5 minutes and rounds to 2.
    if (minutes < 45)
        return tr("%1 minutes ago").arg(rounded(minutes));
    if (minutes < 90)
        return tr("about an hour ago");
    if (hours < 24)
        return tr("%1 hours ago").arg(rounded(hours));
    if (hours < 48)
        return tr("a day ago");
    if (days < 30)
        return tr("%1 days ago").arg(rounded(days));
    if (days < 60)
        return tr("about a month ago");
    // Months are taken as 30 days: 100 days are 3.33 months and read "3 months ago".
    if (days < 365)
        return tr("%1 months ago").arg(rounded(months));
    if (years < 2)
        return tr("about a year ago");
    return tr("%1 years ago").arg(rounded(years));
}

QList<SaleStripChip> SaleStripChip::of(const Inventory &row, bool headOrManager, const QDateTime &now)
{
    QList<SaleStripChip> chips;
    chips.append({{}, row.item ? row.item->name.value_or(QString()) : QString()});
    const double minRestock = row.item ? amount(row.item->minRestock) : 0.0;
    const double quantity = amount(row.quantity);
    // Stock equal to the minimum is outlined too: 5 left with a minimum of 5 counts as short.
    chips.append({tr("Stock "), formatAmount(quantity), minRestock >= quantity});
    if (headOrManager)
        chips.append({tr("Purchased "), formatAmount(amount(row.price)) + u" BR"_s});
    // Points into the row's own list, so it must not be kept beyond this call.
    const Sale *last =
        row.item && row.item->sales && !row.item->sales->isEmpty() ? &row.item->sales->constFirst() : nullptr;
    if (!last) {
        chips.append({{}, tr("No Sale Recorded!")});
        return chips;
    }
    chips.append({tr("Last Sale "), formatAmount(amount(last->unitPrice)) + u" BR"_s});
    QString when;
    // Without a valid date the chip still appears, with a blank value.
    if (last->date && last->date->isValid())
        when = displayDate(*last->date, u".M .d, .y"_s) + u" • "_s + relativeTime(*last->date, now);
    chips.append({tr("Last Sale Date "), u" "_s + when});
    return chips;
}

QVariantList SaleStripChip::toVariant(const QList<SaleStripChip> &chips)
{
    QVariantList list;
    for (const SaleStripChip &chip : chips)
        list.append(QVariantMap{{u"label"_s, chip.label}, {u"value"_s, chip.value}, {u"outlined"_s, chip.outlined}});
    return list;
}
