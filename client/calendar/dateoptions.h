// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/calendar/calendarenums.h"

/// What the display functions need to know of the user's choices: the interface language and,
/// in English, how the Ethiopian months are named. The defaults write dates as they always were.
struct DateOptions
{
    FormatLanguage language = FormatLanguage::en;
    EthiopianMonthNames monthNames = EthiopianMonthNames::gregorianStyle;

    /// The Latin names are an English choice: every other language names the months in its own
    /// words, which no reader takes for Gregorian ones.
    bool latinMonthNames() const { return language == FormatLanguage::en && monthNames == EthiopianMonthNames::latin; }
    /// With the Ethiopian months named as themselves, a Gregorian date beside them is marked "GC":
    /// "Dec 18" next to "Tah 09" must not pass for another Ethiopian date.
    bool marksGregorian() const { return latinMonthNames(); }

    friend bool operator==(const DateOptions &, const DateOptions &) = default;
};
