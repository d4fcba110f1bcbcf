// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/money/amountformat.h"

#include <QLocale>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Turns a double into text by working on its decimal digits as strings, not by arithmetic. The
// pattern is first split into a literal prefix, a literal suffix and digit rules. The value's
// digits are then cut at the decimal limit, rounded with a carry that runs through fraction and
// integer together, trimmed or padded to the rules, and finally signed, grouped and joined.
// Nothing is kept between calls.
bool isPatternChar(QChar c)
{
    return c == u'#' || c == u'0' || c == u',' || c == u'.';
}

struct NumberPattern
{
    QString prefix;
    QString suffix;
    int groupSize = 0; // 0: no grouping
    int minIntegerDigits = 1;
    int minFractionDigits = 0;
    int maxFractionDigits = 0;
};

// The digit part is the first unbroken run of pattern characters, so a "." or "," in the leading
// text would already start it, and pattern characters after the run are plain suffix. A pattern
// without any becomes all prefix, with no grouping and no decimals.
NumberPattern parsePattern(const QString &pattern)
{
    NumberPattern out;
    qsizetype start = 0;
    while (start < pattern.size() && !isPatternChar(pattern[start]))
        ++start;
    qsizetype end = start;
    while (end < pattern.size() && isPatternChar(pattern[end]))
        ++end;
    out.prefix = pattern.left(start);
    out.suffix = pattern.mid(end);

    const QStringView digits = QStringView(pattern).mid(start, end - start);
    const qsizetype point = digits.indexOf(u'.');
    const QStringView integer = point < 0 ? digits : digits.left(point);
    const QStringView fraction = point < 0 ? QStringView() : digits.mid(point + 1);

    // Only the last comma sets the group size: "#,##0" gives 5 - 1 - 1 = 3.
    const qsizetype lastComma = integer.lastIndexOf(u',');
    if (lastComma >= 0)
        out.groupSize = int(integer.size() - lastComma - 1);
    // At least one digit, so that 0.5 keeps its leading zero under "###.##".
    out.minIntegerDigits = qMax(1, int(integer.count(u'0')));
    for (const QChar c : fraction) {
        if (c == u'0')
            ++out.minFractionDigits;
        if (c == u'0' || c == u'#')
            ++out.maxFractionDigits;
    }
    return out;
}

// Adds one unit at the last digit of a text of decimal digits; may grow it by one digit.
void incrementDigits(QString &digits)
{
    // "199" becomes "200" and returns at the 1; "999" runs out of the loop as "000" and gets its 1
    // in front.
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return;
        }
        digits[i] = u'0';
    }
    digits.prepend(u'1');
}

} // namespace

QString formatAmount(double value, const QString &pattern)
{
    const NumberPattern format = parsePattern(pattern);
    if (std::isnan(value))
        return format.prefix + u"NaN"_s + format.suffix;
    if (std::isinf(value))
        return format.prefix + (value < 0 ? u"-∞"_s : u"∞"_s) + format.suffix;

    // The shortest text that reads back as the same double, without exponent.
    const QString text = QString::number(std::fabs(value), 'f', QLocale::FloatingPointShortest);
    const qsizetype point = text.indexOf(u'.');
    QString integer = point < 0 ? text : text.left(point);
    QString fraction = point < 0 ? QString() : text.mid(point + 1);

    if (fraction.size() > format.maxFractionDigits) {
        // The first dropped digit alone decides. The digits are of the absolute value, so rounding
        // up here is away from zero for negatives too.
        const bool roundUp = fraction[format.maxFractionDigits] >= u'5';
        fraction.truncate(format.maxFractionDigits);
        if (roundUp) {
            // Joined so a carry can cross the decimal point: 999.995 gives "99999", then "100000",
            // split again into "1000" and "00".
            QString all = integer + fraction;
            incrementDigits(all);
            integer = all.left(all.size() - fraction.size());
            fraction = all.right(fraction.size());
        }
    }
    // Must follow the rounding, which can leave new trailing zeros.
    while (fraction.size() > format.minFractionDigits && fraction.endsWith(u'0'))
        fraction.chop(1);
    while (fraction.size() < format.minFractionDigits)
        fraction.append(u'0');
    while (integer.size() > 1 && integer.startsWith(u'0'))
        integer.remove(0, 1);
    while (integer.size() < format.minIntegerDigits)
        integer.prepend(u'0');

    // Judged on the rounded digits, so -0.001 at two decimals loses its sign.
    const bool isZero = integer.count(u'0') == integer.size() && fraction.count(u'0') == fraction.size();
    QString out = format.prefix;
    if (value < 0 && !isZero)
        out += u'-';
    if (format.groupSize > 0) {
        // The length of the short leading group: 1234567 has head 1, so commas go before indexes 1
        // and 4. With six digits head is 0, and the i > 0 test keeps a comma off the front.
        const qsizetype head = integer.size() % format.groupSize;
        for (qsizetype i = 0; i < integer.size(); ++i) {
            if (i > 0 && (i - head) % format.groupSize == 0)
                out += u',';
            out += integer[i];
        }
    } else {
        out += integer;
    }
    if (!fraction.isEmpty())
        out += u'.' + fraction;
    return out + format.suffix;
}
