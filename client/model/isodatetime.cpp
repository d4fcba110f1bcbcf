// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/model/isodatetime.h"

#include <QDate>
#include <QTime>
#include <QtGlobal>

#include <cstdlib> // defines __GLIBC__ where it applies

namespace {

// Qt counts years without a year zero (1 BC is -1); ISO-8601 has one (1 BC is 0).
int qtYearFromIso(int isoYear)
{
    // ISO 0 becomes -1 and ISO -1 becomes -2, while 2024 stays. The result is never 0, a year
    // QDate holds invalid.
    return isoYear <= 0 ? isoYear - 1 : isoYear;
}

int isoYearFromQt(int qtYear)
{
    // The inverse of qtYearFromIso: -1 becomes 0 and -2 becomes -1.
    return qtYear < 0 ? qtYear + 1 : qtYear;
}

/// A left-to-right reader over the text; every take* answers whether it matched.
class Cursor
{
public:
    // Keeps a view, not a copy, so the text must outlive the cursor.
    explicit Cursor(QStringView text) : m_text(text) {}

    bool atEnd() const { return m_pos == m_text.size(); }
    qsizetype position() const { return m_pos; }
    // For backtracking: a caller saves position() before an optional part and returns here when
    // that part turns out incomplete.
    void rewind(qsizetype position) { m_pos = position; }

    bool take(QChar c)
    {
        if (!atEnd() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    // Past the end this answers false, so the digit loops need no length check of their own.
    bool peekDigit(qsizetype ahead = 0) const
    {
        const qsizetype at = m_pos + ahead;
        return at < m_text.size() && m_text[at] >= u'0' && m_text[at] <= u'9';
    }

    /// Exactly `count` digits as a number.
    bool takeDigits(int count, int &out)
    {
        // The position and `out` change only after the last digit has matched, so a failed call
        // consumes nothing.
        int value = 0;
        for (int i = 0; i < count; ++i) {
            if (!peekDigit(i))
                return false;
            value = value * 10 + (m_text[m_pos + i].unicode() - u'0');
        }
        m_pos += count;
        out = value;
        return true;
    }

    qsizetype countDigits() const
    {
        qsizetype n = 0;
        while (peekDigit(n))
            ++n;
        return n;
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};

// The zeros stand for parts the text leaves out, so a date alone means midnight. The year stays in
// ISO counting until parseIsoDateTime converts it.
struct Parts
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    bool hasZone = false;
    int offsetSeconds = 0;
};

// The date: [+-]d{4,6} -? dd -? dd. The year takes as many digits as leave room
// for a packed month and day, as a backtracking match would.
bool readDate(Cursor &in, Parts &out)
{
    int sign = 1;
    if (in.take(u'-'))
        sign = -1;
    else
        in.take(u'+');
    const qsizetype digits = in.countDigits();
    const qsizetype start = in.position();
    // Longest year first. For "20240305", six digits leave "05" and no day, five leave "30" and
    // then only "5", and four give 2024, 03, 05. Fewer than four digits never enter the loop. A
    // failed try may leave a month or day in `out`, which the next try overwrites.
    for (int yearDigits = int(qMin<qsizetype>(digits, 6)); yearDigits >= 4; --yearDigits) {
        in.rewind(start);
        int year = 0;
        if (!in.takeDigits(yearDigits, year))
            continue;
        // Each dash is optional by itself, so "2024-0305" is read too.
        in.take(u'-');
        if (!in.takeDigits(2, out.month))
            continue;
        in.take(u'-');
        if (!in.takeDigits(2, out.day))
            continue;
        out.year = sign * year;
        return true;
    }
    return false;
}

// The time: dd (:? dd (:? dd ([.,]d+)?)?)?
bool readTime(Cursor &in, Parts &out)
{
    if (!in.takeDigits(2, out.hour))
        return false;
    // Saved before the colon, so that a colon without two digits after it is given back. In "08:"
    // the hour is read and the ":" stays, which the caller then rejects as trailing text.
    const qsizetype beforeMinutes = in.position();
    in.take(u':');
    if (!in.takeDigits(2, out.minute)) {
        in.rewind(beforeMinutes);
        return true;
    }
    const qsizetype beforeSeconds = in.position();
    in.take(u':');
    if (!in.takeDigits(2, out.second)) {
        in.rewind(beforeSeconds);
        return true;
    }
    const qsizetype beforeFraction = in.position();
    if (in.take(u'.') || in.take(u',')) {
        const qsizetype digits = in.countDigits();
        // A point or comma without digits is given back too, and fails in the caller as unread
        // text.
        if (digits == 0) {
            in.rewind(beforeFraction);
            return true;
        }
        int fraction = 0;
        // The scale runs 100, 10, 1 and then 0, so digits past the third are consumed but add
        // nothing: ".5" gives 500 and ".1239" gives 123, cut rather than rounded.
        int scale = 100;
        for (qsizetype i = 0; i < digits; ++i) {
            int digit = 0;
            in.takeDigits(1, digit);
            fraction += digit * scale;
            scale /= 10;
        }
        out.millisecond = fraction;
    }
    return true;
}

// The zone: " "? ([zZ] | [+-] dd (:? dd)?)
bool readZone(Cursor &in, Parts &out)
{
    // The blank is not given back when no zone follows; the caller rejects the whole text in that
    // case.
    in.take(u' ');
    if (in.take(u'Z') || in.take(u'z')) {
        out.hasZone = true;
        return true;
    }
    int sign = 0;
    if (in.take(u'+'))
        sign = 1;
    else if (in.take(u'-'))
        sign = -1;
    else
        return false;
    int hours = 0;
    int minutes = 0;
    if (!in.takeDigits(2, hours))
        return false;
    const qsizetype beforeMinutes = in.position();
    in.take(u':');
    // Hours alone are enough: "+02" leaves the minutes at 0.
    if (!in.takeDigits(2, minutes))
        in.rewind(beforeMinutes);
    if (hours > 23 || minutes > 59)
        return false;
    out.hasZone = true;
    // "+05:30" gives 19800 and "-0330" gives -12600. The sign covers the minutes as well as the
    // hours.
    out.offsetSeconds = sign * (hours * 3600 + minutes * 60);
    return true;
}

// Fills from the right, so 7 at width 3 becomes "007". The value must not be negative and the
// width at most 6, the size of the buffer; digits beyond the width are dropped.
void appendPadded(QString &out, int value, int width)
{
    QChar digits[6];
    for (int i = width - 1; i >= 0; --i) {
        digits[i] = QChar(u'0' + value % 10);
        value /= 10;
    }
    out.append(digits, width);
}

// With the overload below, lets one template read both UTF-16 and UTF-8 text.
char16_t codeOf(QChar c)
{
    return c.unicode();
}

char16_t codeOf(char c)
{
    // Where char is signed, a byte above 127 would otherwise widen through a negative number: 0xC3
    // would become 0xFFC3.
    return char16_t(static_cast<unsigned char>(c));
}

// Gives -1 at the first character that is not a digit, which no real value can equal. The caller
// must have checked that the text reaches `at + count`.
template<typename View> int digitsAt(View text, qsizetype at, int count)
{
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t c = codeOf(text[at + i]);
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// The forms the server and the cache write, read without the general scanner, since a stock
// list carries several per row: "2024-03-05T08:09:10.123", the server's local wall-clock
// time, and the same with "Z" for UTC.
template<typename View> std::optional<QDateTime> parseServerForm(View text)
{
    const bool utc = text.size() == 24;
    // The length test comes first and short-circuits, which keeps the fixed indexes after it
    // inside the text.
    if ((text.size() != 23 && !utc) || codeOf(text[4]) != u'-' || codeOf(text[7]) != u'-' || codeOf(text[10]) != u'T' ||
        codeOf(text[13]) != u':' || codeOf(text[16]) != u':' || codeOf(text[19]) != u'.' ||
        (utc && codeOf(text[23]) != u'Z'))
        return std::nullopt;
    const int year = digitsAt(text, 0, 4);
    const int month = digitsAt(text, 5, 2);
    const int day = digitsAt(text, 8, 2);
    const int hour = digitsAt(text, 11, 2);
    const int minute = digitsAt(text, 14, 2);
    const int second = digitsAt(text, 17, 2);
    const int millisecond = digitsAt(text, 20, 3);
    // A month or day of -1 falls to QDate::isValid. Years start at 1 here, where ISO and Qt
    // counting agree; "0000" is left to the general reader. Returning nothing only means "not this
    // form", so the caller still tries the scanner.
    if (year < 1 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        millisecond < 0 || !QDate::isValid(year, month, day))
        return std::nullopt;
    if (!utc)
        return QDateTime(QDate(year, month, day), QTime(hour, minute, second, millisecond), Qt::LocalTime);
    constexpr qint64 unixEpochJulianDay = 2440588;
    const qint64 days = QDate(year, month, day).toJulianDay() - unixEpochJulianDay;
    // Milliseconds counted directly from the day number: 1970-01-02T00:00:01.500Z is day 1, so
    // 86,400,000 + 1,500 = 86,401,500. `days` is 64 bits wide, which keeps the products from
    // overflowing an int.
    const qint64 msecs = ((days * 24 + hour) * 60 + minute) * 60'000 + second * 1000 + millisecond;
    return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
}

} // namespace

std::optional<QDateTime> parseIsoDateTime(QStringView text)
{
    if (std::optional<QDateTime> common = parseServerForm(text))
        return common;
    Cursor in(text);
    Parts parts;
    if (!readDate(in, parts))
        return std::nullopt;
    if (in.take(u'T') || in.take(u' ')) {
        if (!readTime(in, parts))
            return std::nullopt;
        // A time may end the text; whatever follows it has to be a zone.
        if (!in.atEnd() && !readZone(in, parts))
            return std::nullopt;
    }
    if (!in.atEnd())
        return std::nullopt;

    const QDate date(qtYearFromIso(parts.year), parts.month, parts.day);
    // readTime checks only digits, so the ranges are enforced here. A leap second written as 60 is
    // refused.
    if (!date.isValid() || parts.hour > 23 || parts.minute > 59 || parts.second > 59)
        return std::nullopt;
    const QTime time(parts.hour, parts.minute, parts.second, parts.millisecond);
    if (!parts.hasZone)
        return QDateTime(date, time, Qt::LocalTime);
    const QDateTime utc(date, time, Qt::UTC);
    // The offset is what local time is ahead of UTC, so it is subtracted: 10:00+02:00 becomes
    // 08:00 UTC, and the date moves along when midnight is crossed.
    return parts.offsetSeconds == 0 ? utc : utc.addSecs(-parts.offsetSeconds);
}

std::optional<QDateTime> parseIsoDateTime(QByteArrayView utf8)
{
    if (std::optional<QDateTime> common = parseServerForm(utf8))
        return common;
    return parseIsoDateTime(QString::fromUtf8(utf8));
}

QString formatIsoDateTime(const QDateTime &dateTime)
{
    // Whatever is not local time, fixed offsets and named zones included, is converted to UTC
    // before its parts are taken.
    const bool utc = dateTime.timeSpec() != Qt::LocalTime;
    const QDateTime value = utc ? dateTime.toUTC() : dateTime;
    const QDate date = value.date();
    const QTime time = value.time();
    const int year = isoYearFromQt(date.year());

    QString out;
    out.reserve(32);
    // Outside four digits the sign and fixed width tell the reader where the year ends: ISO year
    // -1 is written "-000001" and 10000 "+010000".
    if (year >= 0 && year <= 9999) {
        appendPadded(out, year, 4);
    } else {
        out.append(year < 0 ? u'-' : u'+');
        appendPadded(out, qAbs(year), 6);
    }
    out.append(u'-');
    appendPadded(out, date.month(), 2);
    out.append(u'-');
    appendPadded(out, date.day(), 2);
    out.append(u'T');
    appendPadded(out, time.hour(), 2);
    out.append(u':');
    appendPadded(out, time.minute(), 2);
    out.append(u':');
    appendPadded(out, time.second(), 2);
    out.append(u'.');
    appendPadded(out, time.msec(), 3);
    if (utc)
        out.append(u'Z');
    return out;
}

void readLocalTimeZoneOnce()
{
#if defined(__GLIBC__)
    // A TZ that is already set, even to an empty text, is left as it is. The leading colon tells
    // glibc that a file name follows.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
#endif
}
