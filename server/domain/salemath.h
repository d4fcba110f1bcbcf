// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/// The figures a sale records: what it cost (the stock row's purchase price at
/// the moment of sale), what it brought and the profit, each rounded to 4
/// decimals; the totals are worked out exactly on whole numbers. Pure, so the
/// arithmetic is tested without a database.
class SaleMath
{
public:
    struct Figures
    {
        double unitCost = 0;
        double unitPrice = 0;
        double totalPrice = 0;
        double unitProfit = 0;
        double totalProfit = 0;
    };

    /// q units sold at u each from a row whose unit purchase price is p0.
    /// Throws ApiError 422 when a total would exceed 10^11 either way, which
    /// keeps each stored total exact to 4 decimals.
    static Figures of(double quantity, double unitPrice, double unitCost);
};
