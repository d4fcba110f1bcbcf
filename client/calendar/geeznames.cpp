// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/calendar/geeznames.h"

#include <array>

namespace {

// Turns a language, a length and a 1-based number into the month, weekday or shift text to show.
// The language functions choose a table through namesOf, then its long or short list, and pick
// fetches the entry or gives an empty text. The Latin month spellings stand apart from the four
// language tables, since they replace month names and nothing else. The Gregorian abbreviations
// read the English table too, so an edit there shows in both calendars. The tables are filled by
// position, so the order of the lists must match the struct.
struct Names
{
    std::array<const char16_t *, 7> weekdaysLong;
    std::array<const char16_t *, 7> weekdaysShort;
    std::array<const char16_t *, 13> monthsLong;
    std::array<const char16_t *, 13> monthsShort;
    const char16_t *day;
    const char16_t *night;
};

// Months carry the name of the Gregorian month they begin in, so Meskerem is "September" and entry
// 5, Tir, is "January". gregorianMonthAbbreviation relies on this order in the short list.
const Names english{
    {u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday", u"Sunday"},
    {u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat", u"Sun"},
    {u"September", u"October", u"November", u"December", u"January", u"February", u"March", u"April", u"May", u"June",
     u"July", u"August", u"Pagumen"},
    {u"Sep", u"Oct", u"Nov", u"Dec", u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun", u"Jul", u"Aug", u"Pag"},
    u"D",
    u"N",
};

const Names amharic{
    {u"ሰኞ", u"ማክሰኞ", u"ረቡዕ", u"ሐሙስ", u"ዓርብ", u"ቅዳሜ", u"እሁድ"},
    {u"ሰኞ", u"ማክ", u"ረቡ", u"ሐሙ", u"ዓር", u"ቅዳ", u"እሁ"},
    {u"መስከረም", u"ጥቅምት", u"ህዳር", u"ታህሳስ", u"ጥር", u"የካቲት", u"መጋቢት", u"ሚያዝያ", u"ግንቦት", u"ሰኔ", u"ሐምሌ", u"ነሐሴ", u"ጳጉሜ"},
    {u"መስ", u"ጥቅ", u"ህዳ", u"ታህ", u"ጥር", u"የካ", u"መጋ", u"ሚያ", u"ግን", u"ሰኔ", u"ሐም", u"ነሐ", u"ጳጉ"},
    u"ቀ",
    u"ማ",
};

const Names tigrigna{
    {u"ሰኒ", u"ሰሉስ", u"ረቡዕ", u"ሓሙስ", u"ዓርቢ", u"ቐዳም", u"ሰንበት"},
    {u"ሰኒ", u"ሰሉ", u"ረቡ", u"ሓሙ", u"ዓር", u"ቐዳ", u"ሰን"},
    {u"መስከረም", u"ጥቅምቲ", u"ሕዳር", u"ታሕሳስ", u"ጥሪ", u"ለካቲት", u"መጋቢት", u"ሚያዝያ", u"ጉንበት", u"ሰነ", u"ሓምለ", u"ነሓሰ", u"ጳጉሜ"},
    {u"መስ", u"ጥቅ", u"ሕዳ", u"ታሕ", u"ጥሪ", u"ለካ", u"መጋ", u"ሚያ", u"ጉን", u"ሰነ", u"ሓም", u"ነሓ", u"ጳጉ"},
    u"ቀ",
    u"ም",
};

const Names oromo{
    {u"Wixata", u"Kibxata", u"Roobii", u"Kamiisa", u"Jimaata", u"Sanbata", u"Dilbata"},
    {u"Wix", u"Kib", u"Roo", u"Kam", u"Jim", u"San", u"Dil"},
    {u"Fuulbana", u"Onkololeessa", u"Sadaasa", u"Muddee", u"Amajjii", u"Guraandhala", u"Bitooteessa", u"Elba",
     u"Caamsa", u"Waxabajjii", u"Adooleessa", u"Hagayya", u"Pagume"},
    {u"Fuu", u"Onk", u"Sad", u"Mud", u"Ama", u"Gur", u"Bit", u"Elb", u"Caa", u"Wax", u"Ado", u"Hag", u"Pag"},
    u"D",
    u"N",
};

// The usual English spellings, as written on Ethiopian calendars printed in Latin letters.
const std::array<const char16_t *, 13> latinMonthsLong{u"Meskerem", u"Tikimt",  u"Hidar",   u"Tahsas", u"Tir",
                                                       u"Yekatit",  u"Megabit", u"Miyazya", u"Ginbot", u"Sene",
                                                       u"Hamle",    u"Nehase",  u"Pagume"};
const std::array<const char16_t *, 13> latinMonthsShort{u"Mes", u"Tik", u"Hid", u"Tah", u"Tir", u"Yek", u"Meg",
                                                        u"Miy", u"Gin", u"Sen", u"Ham", u"Neh", u"Pag"};

const Names &namesOf(FormatLanguage language)
{
    switch (language) {
    case FormatLanguage::en:
        return english;
    case FormatLanguage::am:
        return amharic;
    case FormatLanguage::ti:
        return tigrigna;
    case FormatLanguage::om:
        break;
    }
    // Oromo leaves the switch by break, so the function ends in a return even for a value outside
    // the enumerators.
    return oromo;
}

// The list's size is part of its type, so one bounds check serves both the 7 weekdays and the 13
// months.
template<std::size_t N> QString pick(const std::array<const char16_t *, N> &list, int number)
{
    if (number < 1 || number > int(N))
        return {};
    return QString::fromUtf16(list[number - 1]);
}

} // namespace

QString geezWeekdayName(FormatLanguage language, FormatLength length, int weekday)
{
    const Names &names = namesOf(language);
    return pick(length == FormatLength::long_ ? names.weekdaysLong : names.weekdaysShort, weekday);
}

QString geezMonthName(FormatLanguage language, FormatLength length, int month)
{
    const Names &names = namesOf(language);
    return pick(length == FormatLength::long_ ? names.monthsLong : names.monthsShort, month);
}

QString latinMonthName(FormatLength length, int month)
{
    return pick(length == FormatLength::long_ ? latinMonthsLong : latinMonthsShort, month);
}

QString geezShiftLabel(FormatLanguage language, Shift shift)
{
    const Names &names = namesOf(language);
    // Only Shift::day is tested; whatever else comes in gets the night label.
    return QString::fromUtf16(shift == Shift::day ? names.day : names.night);
}

QString gregorianMonthAbbreviation(int month)
{
    // Without this check the wrap below would hide a bad number: 13 would come out as "Jan".
    if (month < 1 || month > 12)
        return {};
    // Shifts a January-based number to the Meskerem-based list: 1 gives 4 % 12 + 1 = 5, "Jan"; 9
    // gives 12 % 12 + 1 = 1, "Sep"; 12 gives 4, "Dec". The modulo by 12 keeps entry 13, "Pag", out
    // of reach.
    return pick(english.monthsShort, (month + 3) % 12 + 1);
}

QString gregorianWeekdayAbbreviation(int weekday)
{
    return pick(english.weekdaysShort, weekday);
}
