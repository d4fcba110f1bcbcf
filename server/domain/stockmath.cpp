// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/domain/stockmath.h"

#include <cmath>

double StockMath::r4(double value)
{
    if (!std::isfinite(value))
        return value;
    const double scaled = std::abs(value) * 10000.0;
    double whole = std::floor(scaled);
    // The binary form of a decimal like 1.00005 lies just below the half; a
    // tolerance relative to the magnitude rounds it as the decimal reads.
    const double tolerance = std::max(1e-7, scaled * 1e-13);
    if (scaled - whole >= 0.5 - tolerance)
        whole += 1;
    const double result = whole / 10000.0;
    return value < 0 ? -result : result;
}

StockMath::Row StockMath::add(Row row, double quantity, double price)
{
    const double q1 = r4(row.quantity + quantity);
    if (q1 <= 0)
        return {q1, r4(price)};
    if (row.quantity <= 0)
        return {q1, r4(price)};
    return {q1, r4((row.quantity * row.price + quantity * price) / q1)};
}

StockMath::Row StockMath::take(Row row, double quantity)
{
    return {r4(row.quantity - quantity), row.price};
}

StockMath::Row StockMath::change(Row row, const double *quantity, const double *price)
{
    return {quantity ? r4(*quantity) : row.quantity, price ? r4(*price) : row.price};
}
