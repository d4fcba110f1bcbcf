// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/domain/salemath.h"

#include "server/domain/stockmath.h"

// Totals and profits are each rounded once, from the raw arguments, while both unit amounts pass
// through unchanged: 3 units at 10 costing 4 give 30, 6 and 18.
SaleMath::Figures SaleMath::of(double quantity, double unitPrice, double unitCost)
{
    Figures f;
    f.unitCost = unitCost;
    f.unitPrice = unitPrice;
    f.totalPrice = StockMath::r4(quantity * unitPrice);
    f.unitProfit = StockMath::r4(unitPrice - unitCost);
    // From the unrounded margin, so 3 × (10 − 9.99995) is 0.0002, not 3 × 0.0001.
    f.totalProfit = StockMath::r4(quantity * (unitPrice - unitCost));
    return f;
}
