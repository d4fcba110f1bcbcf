// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

/// Entries of one day, as the item details list movements and sales: a header per day.
template<typename T> struct DayGroup
{
    /// Nothing for the entries that carry no date.
    std::optional<QDate> day;
    QList<T> entries;
};

/// Groups `entries` by the day of their date-time (the date part as the server wrote it),
/// groups in the order of their first entry, entries in their given order. Entries without
/// a date-time share one group.
template<typename T, typename DateOf> QList<DayGroup<T>> groupByDay(const QList<T> &entries, DateOf dateOf)
{
    QList<DayGroup<T>> groups;
    for (const T &entry : entries) {
        const std::optional<QDateTime> dateTime = dateOf(entry);
        const std::optional<QDate> day = dateTime ? std::optional(dateTime->date()) : std::nullopt;
        auto group = std::find_if(groups.begin(), groups.end(), [&](const DayGroup<T> &g) { return g.day == day; });
        if (group == groups.end())
            groups.append(DayGroup<T>{day, {entry}});
        else
            group->entries.append(entry);
    }
    return groups;
}

/// A day group's header: ".D, .M .d, .Y" in the Gregorian calendar ("Wed, Sep 11, 2024"), with the
/// names and the mark of the current date options: lists keep the day and write its header when
/// it is read.
QString dayHeading(const std::optional<QDate> &day);
