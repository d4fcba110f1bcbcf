// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/calendarenums.h"

using namespace Qt::StringLiterals;

// Gives calendar enum values a text made of type name, dot and value name, such as `Calender.gc`.
// The trailing underscore of `short_` and `long_` is dropped, giving `FormatLength.short`.
QString textForm(Shift shift)
{
    return shift == Shift::day ? u"Shift.day"_s : u"Shift.night"_s;
}

QString textForm(FormatLanguage language)
{
    switch (language) {
    case FormatLanguage::en:
        return u"FormatLanguage.en"_s;
    case FormatLanguage::am:
        return u"FormatLanguage.am"_s;
    case FormatLanguage::ti:
        return u"FormatLanguage.ti"_s;
    // Leaves the switch for the final return, so every path yields a text.
    case FormatLanguage::om:
        break;
    }
    return u"FormatLanguage.om"_s;
}

QString textForm(FormatLength length)
{
    return length == FormatLength::short_ ? u"FormatLength.short"_s : u"FormatLength.long"_s;
}

QString textForm(Calender calender)
{
    return calender == Calender::gc ? u"Calender.gc"_s : u"Calender.ec"_s;
}
