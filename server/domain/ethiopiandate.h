// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>

/// A day of the Ethiopian calendar (Amete Mihret): twelve months of 30 days
/// and Pagume of 5 days, 6 in a year before one divisible by 4. Converted
/// through the Julian day number, exactly, for the exports' date columns.
struct EthiopianDate
{
    int year = 0;
    int month = 0; // 1 (Meskerem) to 13 (Pagume)
    int day = 0;

    static EthiopianDate fromGregorian(const QDate &date);
    QDate toGregorian() const;
    /// "26 የካቲት 2016": the day, the month's Amharic name and the year.
    QString text() const;

    friend bool operator==(const EthiopianDate &, const EthiopianDate &) = default;
};
