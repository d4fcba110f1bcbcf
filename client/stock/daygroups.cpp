// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/stock/daygroups.h"

#include "client/calendar/dateformat.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

// Writes a day group's header: a missing or invalid day gives the translated "No Date", any other
// is formatted from its midnight.
QString dayHeading(const std::optional<QDate> &day)
{
    if (!day || !day->isValid())
        return QCoreApplication::translate("DayGroups", "No Date");
    return displayDate(QDateTime(*day, QTime(0, 0)), u".D, .M .d, .Y"_s, Calender::gc);
}
