// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/domain/messagetext.h"

#include <QLocale>

#include <cmath>

// Shortens names to 60 UTF-16 units without splitting a surrogate pair, and prints whole numbers
// without an exponent.
QString MessageText::name(const QString &text)
{
    if (text.size() <= 60)
        return text;
    QString cut = text.left(60);
    if (cut.back().isHighSurrogate())
        cut.chop(1);
    return cut;
}

QString MessageText::number(double value)
{
    // NaN and infinities fail this test, so they never reach the cast.
    if (value == std::trunc(value) && std::abs(value) < 9007199254740992.0)
        return QString::number(qint64(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}
