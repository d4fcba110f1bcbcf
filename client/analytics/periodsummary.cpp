// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/analytics/periodsummary.h"

#include "client/model/isodatetime.h"
#include "client/model/modelerror.h"

#include <QJsonArray>
#include <QJsonValue>

using namespace Qt::StringLiterals;

namespace {

// Turns one JSON element of the overview into a PeriodSummary. fromJson() reads the date first and
// then each sale and expense through the helpers here, which take an absent or null figure or list
// as empty and throw on one of the wrong type. The summary is returned at the very end, so a throw
// leaves no half-filled one behind.
double figure(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return 0;
    if (!value.isDouble())
        throw ModelError(u"\"%1\" is not a number"_s.arg(key));
    return value.toDouble();
}

QString storeIdOf(const QJsonObject &object)
{
    const QJsonValue id = object.value(u"id"_s);
    if (id.isDouble()) {
        const double number = id.toDouble();
        const auto whole = qint64(number);
        // A whole number becomes plain digits, so 1 and 1.0 both match an id sent as the text "1";
        // a fraction keeps 17 significant digits, enough to tell two different doubles apart.
        return double(whole) == number ? QString::number(whole) : QString::number(number, 'g', 17);
    }
    if (id.isString())
        return id.toString();
    if (id.isBool())
        return id.toBool() ? u"true"_s : u"false"_s;
    return QString();
}

QJsonArray arrayOf(const QJsonObject &element, const QString &key)
{
    const QJsonValue value = element.value(key);
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isArray())
        throw ModelError(u"\"%1\" is not a list"_s.arg(key));
    return value.toArray();
}

} // namespace

PeriodSummary PeriodSummary::fromJson(const QJsonObject &element)
{
    PeriodSummary summary;
    const auto date = parseIsoDateTime(element.value(u"date"_s).toString());
    if (!date)
        throw ModelError(u"\"date\" is not an ISO-8601 date-time"_s);
    summary.date = *date;
    summary.key = element.value(u"key"_s).toString();
    for (const QJsonValue &value : arrayOf(element, u"sales"_s)) {
        // An element that is not an object becomes an empty one here and adds an entry with an
        // empty store id and zeros.
        const QJsonObject sale = value.toObject();
        summary.sales.append({storeIdOf(sale), figure(sale, u"profit"_s), figure(sale, u"cash"_s)});
    }
    for (const QJsonValue &value : arrayOf(element, u"expenses"_s)) {
        const QJsonObject expense = value.toObject();
        summary.expenses.append({storeIdOf(expense), figure(expense, u"amount"_s)});
    }
    return summary;
}
