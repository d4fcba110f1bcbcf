// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/domain/creditmath.h"

#include <algorithm>
#include <cmath>

// Turns amounts into integer ten-thousandths, takes a sale's credit from them, never below 0, and
// spreads payments over those credits in the order given.
qint64 CreditMath::units(double amount)
{
    return std::llround(amount * 10000.0);
}

double CreditMath::amount(qint64 units)
{
    // The nearest double to the four-decimal value: integer / 10000 rounds once.
    return double(units) / 10000.0;
}

qint64 CreditMath::credit(double totalPrice, std::optional<double> paid)
{
    if (!paid)
        return 0;
    return std::max<qint64>(0, units(totalPrice) - units(*paid));
}

std::vector<qint64> CreditMath::allocate(const std::vector<qint64> &credits, qint64 payments)
{
    std::vector<qint64> balances;
    balances.reserve(credits.size());
    qint64 left = std::max<qint64>(0, payments);
    for (const qint64 credit : credits) {
        // Credits of 300, 200 and 100 with payments of 400 leave 0, 100 and 100.
        const qint64 covered = std::min(left, credit);
        left -= covered;
        balances.push_back(credit - covered);
    }
    return balances;
}
