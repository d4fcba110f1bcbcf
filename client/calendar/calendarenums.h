// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/enumtext.h"

#include <QString>

/// Which half of the day an Ethiopian-clock hour belongs to.
enum class Shift { day, night };
/// The language of month, weekday and shift names.
enum class FormatLanguage { en, am, ti, om };
/// Long or abbreviated names; `short` and `long` are C++ keywords, hence the underscore.
enum class FormatLength { short_, long_ };
/// The calendar dates are shown in: Ethiopian (ec) or Gregorian (gc).
enum class Calender { ec, gc };
/// How English names the Ethiopian months: by the Gregorian month each mostly overlaps ("Sep",
/// "Oct", …), or by their own names in Latin letters ("Mes", "Tik", …).
enum class EthiopianMonthNames { gregorianStyle, latin };

template<> struct EnumText::Table<Shift, EnumText::TextForm>
{
    static constexpr std::array<std::pair<Shift, const char *>, 2> rows{
        {{Shift::day, "Shift.day"}, {Shift::night, "Shift.night"}}};
};
template<> struct EnumText::Table<FormatLanguage, EnumText::TextForm>
{
    static constexpr std::array<std::pair<FormatLanguage, const char *>, 4> rows{
        {{FormatLanguage::en, "FormatLanguage.en"},
         {FormatLanguage::am, "FormatLanguage.am"},
         {FormatLanguage::ti, "FormatLanguage.ti"},
         {FormatLanguage::om, "FormatLanguage.om"}}};
};
template<> struct EnumText::Table<FormatLength, EnumText::TextForm>
{
    static constexpr std::array<std::pair<FormatLength, const char *>, 2> rows{
        {{FormatLength::short_, "FormatLength.short"}, {FormatLength::long_, "FormatLength.long"}}};
};
template<> struct EnumText::Table<Calender, EnumText::TextForm>
{
    static constexpr std::array<std::pair<Calender, const char *>, 2> rows{
        {{Calender::ec, "Calender.ec"}, {Calender::gc, "Calender.gc"}}};
};
template<> struct EnumText::Table<Calender, EnumText::StoredName>
{
    static constexpr std::array<std::pair<Calender, const char *>, 2> rows{
        {{Calender::ec, "ec"}, {Calender::gc, "gc"}}};
};

template<> struct EnumText::Table<EthiopianMonthNames, EnumText::TextForm>
{
    static constexpr std::array<std::pair<EthiopianMonthNames, const char *>, 2> rows{
        {{EthiopianMonthNames::gregorianStyle, "EthiopianMonthNames.gregorianStyle"},
         {EthiopianMonthNames::latin, "EthiopianMonthNames.latin"}}};
};
template<> struct EnumText::Table<EthiopianMonthNames, EnumText::StoredName>
{
    static constexpr std::array<std::pair<EthiopianMonthNames, const char *>, 2> rows{
        {{EthiopianMonthNames::gregorianStyle, "gregorian"}, {EthiopianMonthNames::latin, "latin"}}};
};

// Not named toString, which QTest would take for its own printing hook.
template<typename E> QString textForm(E value)
{
    return label<EnumText::TextForm>(value);
}
