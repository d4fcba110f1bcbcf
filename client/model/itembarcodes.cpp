// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/model/itembarcodes.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {
// Judges the text of a barcode field: fieldProblem cuts it into codes with split, passes each to
// problem and then counts them. Two codes are duplicates when key gives the same text for both,
// which split relies on through carries. No state is kept between calls.
bool allDigits(QStringView code)
{
    if (code.isEmpty())
        return false;
    for (const QChar c : code) {
        // Compares with ASCII digits because the check digit sum subtracts u'0'; QChar::isDigit
        // would also accept digits of other scripts.
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

bool retailLength(QStringView code)
{
    return allDigits(code) && (code.size() == 8 || code.size() == 12 || code.size() == 13);
}
} // namespace

bool ItemBarcodes::hasValidCheckDigit(QStringView digits)
{
    if (!retailLength(digits))
        return false;
    // Weights 3, 1, 3, … from the digit before the check digit leftwards: one rule for the
    // three kinds, as UPC-A is EAN-13 with a leading 0 and EAN-8 is weighted the same way.
    int sum = 0;
    int weight = 3;
    // For 96385074 the loop adds 21+0+15+8+9+6+27 = 86, and 10 - 6 gives the check digit 4. The
    // outer % 10 turns a 10 into 0 when the sum ends in 0.
    for (qsizetype i = digits.size() - 2; i >= 0; --i) {
        sum += weight * (digits.at(i).unicode() - u'0');
        weight = 4 - weight;
    }
    return (10 - sum % 10) % 10 == digits.back().unicode() - u'0';
}

std::optional<QString> ItemBarcodes::problem(const QString &text)
{
    const QString code = text.trimmed();
    if (code.size() < shortest || code.size() > longest)
        return tr("A barcode must be 4 to 32 characters long ('%1').").arg(code);
    for (const QChar c : code) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return tr("A barcode may hold only printable ASCII characters ('%1').").arg(code);
    }
    // Digits of another length, such as 10, pass as plain text without a check digit.
    if (retailLength(code) && !hasValidCheckDigit(code))
        return tr("The barcode '%1' has a wrong check digit.").arg(code);
    return std::nullopt;
}

QString ItemBarcodes::key(const QString &code)
{
    // "036000291452" becomes "0036000291452", so both spellings compare equal.
    if (code.size() == 12 && allDigits(code))
        return u'0' + code;
    return code.toCaseFolded();
}

bool ItemBarcodes::carries(const QList<QString> &codes, const QString &code)
{
    const QString wanted = key(code.trimmed());
    for (const QString &own : codes) {
        if (key(own.trimmed()) == wanted)
            return true;
    }
    return false;
}

QStringList ItemBarcodes::split(const QString &text)
{
    static const QRegularExpression apart(u"[,;\\s]+"_s);
    QStringList codes;
    for (const QString &code : text.split(apart, Qt::SkipEmptyParts)) {
        if (!carries(codes, code))
            codes.append(code);
    }
    return codes;
}

std::optional<QString> ItemBarcodes::fieldProblem(const QString &text)
{
    const QStringList codes = split(text);
    for (const QString &code : codes) {
        if (std::optional<QString> broken = problem(code))
            return broken;
    }
    // Counted after duplicates are dropped, and only once each code has passed. The message spells
    // out the 20, so it must change together with mostPerItem.
    if (codes.size() > mostPerItem)
        return tr("An item may carry at most 20 barcodes.");
    return std::nullopt;
}
