// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

/// Writes "YYYY-MM-DDTHH:MM:SS.mmm", the 23 characters every stored and every sent time
/// begins with, at `to`, digit by digit: long lists and sales batches write many of them, and
/// going through QDateTime's formatting was a noticeable share of that work. The year must
/// lie in 1–9999 and `msOfDay` in one day.
template<typename Char> void writeIsoMillis(Char *to, int year, int month, int day, qint64 msOfDay)
{
    const auto put = [&to](int at, qint64 value, int count) {
        for (int i = count - 1; i >= 0; --i) {
            to[at + i] = Char('0' + value % 10);
            value /= 10;
        }
    };
    put(0, year, 4);
    to[4] = Char('-');
    put(5, month, 2);
    to[7] = Char('-');
    put(8, day, 2);
    to[10] = Char('T');
    put(11, msOfDay / 3600000, 2);
    to[13] = Char(':');
    put(14, msOfDay / 60000 % 60, 2);
    to[16] = Char(':');
    put(17, msOfDay / 1000 % 60, 2);
    to[19] = Char('.');
    put(20, msOfDay % 1000, 3);
}
