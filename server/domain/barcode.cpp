// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/domain/barcode.h"

#include "server/domain/messagetext.h"
#include "server/domain/refusal.h"

using namespace Qt::StringLiterals;

namespace {
// Checks barcodes and turns them into the forms used for comparing and storing, with plain string
// functions that share no state. Text goes through checked(), which trims it, limits its length
// and characters and tests the check digit of a code with a retail length. key() gives the form to
// compare, while joined() and split() pack a list of codes into one string and unpack it.
bool allDigits(QStringView code)
{
    if (code.isEmpty())
        return false;
    for (const QChar c : code) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}
} // namespace

bool Barcode::isRetailLength(QStringView code)
{
    return allDigits(code) && (code.size() == 8 || code.size() == 12 || code.size() == 13);
}

// Example 96385074: from the 7 leftwards, 21+0+15+8+9+6+27 = 86, and 10 - 6 = 4, the last digit.
bool Barcode::hasValidCheckDigit(QStringView digits)
{
    if (!isRetailLength(digits))
        return false;
    // From the digit before the check digit leftwards, weights 3, 1, 3, …: the
    // same rule for all three, since UPC-A is EAN-13 with a leading 0.
    int sum = 0;
    int weight = 3;
    for (qsizetype i = digits.size() - 2; i >= 0; --i) {
        sum += weight * (digits.at(i).unicode() - u'0');
        weight = 4 - weight;
    }
    // The outer % 10 turns 10 into 0 when the sum is a multiple of ten.
    return (10 - sum % 10) % 10 == digits.back().unicode() - u'0';
}

QString Barcode::checked(const QString &text)
{
    const QString code = text.trimmed();
    const QString shown = MessageText::name(code);
    if (code.size() < shortest || code.size() > longest)
        throw ApiError(400, u"A barcode must be 4 to 32 characters long ('%1')."_s.arg(shown));
    for (const QChar c : code) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            throw ApiError(400, u"A barcode may hold only printable ASCII characters ('%1')."_s.arg(shown));
    }
    if (isRetailLength(code) && !hasValidCheckDigit(code))
        throw ApiError(400, u"The barcode '%1' has a wrong check digit."_s.arg(shown));
    return code;
}

QString Barcode::key(const QString &code)
{
    if (code.size() == 12 && allDigits(code))
        return u'0' + code;
    return code.toCaseFolded();
}

QString Barcode::joined(const QStringList &codes)
{
    // A code never holds a line break, so one separates them.
    return codes.join(u'\n');
}

QStringList Barcode::split(const QString &stored)
{
    // Splitting an empty string would give a list holding one empty code.
    return stored.isEmpty() ? QStringList() : stored.split(u'\n');
}
