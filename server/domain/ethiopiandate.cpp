// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/domain/ethiopiandate.h"

using namespace Qt::StringLiterals;

namespace {
// The Julian day number of the day before 1 Meskerem of year 1, less 365.
constexpr qint64 epoch = 1723856;

// C++ division truncates towards zero, so a negative inexact quotient is lowered by one: -1 / 4
// gives -1, not 0.
qint64 floorDiv(qint64 a, qint64 b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

qint64 floorMod(qint64 a, qint64 b)
{
    return a - b * floorDiv(a, b);
}
} // namespace

EthiopianDate EthiopianDate::fromGregorian(const QDate &date)
{
    const qint64 days = date.toJulianDay() - epoch;
    const qint64 r = floorMod(days, 1461);
    // The last day of the 1461-day cycle, r = 1460, would start a fifth year; the correction gives
    // n = 365, which is day 6 of month 13.
    const qint64 n = r % 365 + 365 * (r / 1460);
    EthiopianDate out;
    out.year = int(4 * floorDiv(days, 1461) + r / 365 - r / 1460);
    out.month = int(n / 30 + 1);
    out.day = int(n % 30 + 1);
    return out;
}

QDate EthiopianDate::toGregorian() const
{
    // floorDiv(year, 4) counts the sixth Pagume days already past: year 3 has one, so year 4 is
    // the first to add it.
    return QDate::fromJulianDay(epoch + 365 + 365 * qint64(year - 1) + floorDiv(year, 4) + 30 * qint64(month) + day -
                                31);
}

QString EthiopianDate::text() const
{
    static const QString names[] = {u"መስከረም"_s, u"ጥቅምት"_s, u"ኅዳር"_s, u"ታኅሣሥ"_s, u"ጥር"_s,  u"የካቲት"_s, u"መጋቢት"_s,
                                    u"ሚያዝያ"_s,  u"ግንቦት"_s, u"ሰኔ"_s,  u"ሐምሌ"_s,  u"ነሐሴ"_s, u"ጳጉሜ"_s};
    const QString name = month >= 1 && month <= 13 ? names[month - 1] : QString();
    return u"%1 %2 %3"_s.arg(day).arg(name).arg(year);
}
