// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/calendar/calendarenums.h"

#include <QString>

// The names the Ethiopian formatter writes, in four languages. Weekdays count
// from Monday = 1; months from Meskerem = 1 to Pagume = 13. Out-of-range numbers
// give an empty text.

QString geezWeekdayName(FormatLanguage language, FormatLength length, int weekday);
QString geezMonthName(FormatLanguage language, FormatLength length, int month);
/// The Ethiopian months by their own names in Latin letters: "Meskerem" … "Pagume", or their
/// first three letters.
QString latinMonthName(FormatLength length, int month);
QString geezShiftLabel(FormatLanguage language, Shift shift);
/// "Jan" … "Dec", for the Gregorian formatter: the English short Ethiopian month
/// list from its fifth entry, wrapped round.
QString gregorianMonthAbbreviation(int month);
/// "Mon" … "Sun".
QString gregorianWeekdayAbbreviation(int weekday);
