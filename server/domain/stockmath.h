// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/// The arithmetic of a stock row: 4-decimal rounding and the weighted-average
/// purchase price. Pure functions, shared by the ledger and the demo seed, so
/// the rules are tested once without a database.
class StockMath
{
public:
    struct Row
    {
        double quantity = 0;
        double price = 0;
        bool operator==(const Row &) const = default;
    };

    /// Rounds to 4 decimals, half away from zero, as the decimal text reads
    /// (0.1 + 0.2 gives 0.3; 1.00005 gives 1.0001).
    static double r4(double value);

    /// Adds q units bought at p: q1 = r4(q0 + q), p1 = r4((q0·p0 + q·p) / q1).
    static Row add(Row row, double quantity, double price);
    /// The source after sending q (its price unchanged); the caller checks q ≤ q0.
    static Row take(Row row, double quantity);
    /// A correction: the given values replace the current ones where present.
    static Row change(Row row, const double *quantity, const double *price);
};
