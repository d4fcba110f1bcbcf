// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/stock/daygroups.h"

#include "client/calendar/dateformat.h"

using namespace Qt::StringLiterals;

// Words a day group's header, treating a missing and an invalid date alike.
QString dayHeading(const std::optional<QDate> &day)
{
    if (!day || !day->isValid())
        return u"No Date"_s;
    // The formatter takes a date-time, so the day is passed as its midnight.
    return formatGregorian(QDateTime(*day, QTime(0, 0)), u".D, .M .d, .Y"_s);
}
