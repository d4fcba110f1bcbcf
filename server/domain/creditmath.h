// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <optional>
#include <vector>

/// The arithmetic of credit, in whole ten-thousandths of a birr: amounts are
/// stored as numbers with at most four decimals, and every total, payment and
/// balance is summed as integers, so thousands of them never drift. Pure, so the
/// allocation is tested without a database.
class CreditMath
{
public:
    /// An amount with at most four decimals in ten-thousandths.
    static qint64 units(double amount);
    /// Ten-thousandths as the number written on the wire and stored.
    static double amount(qint64 units);

    /// What a sale gives on credit: its total less what was paid at the time;
    /// 0 when paid in full (`paid` absent).
    static qint64 credit(double totalPrice, std::optional<double> paid);

    /// The balances of a customer's unpaid sales after `payments` (all their
    /// live payments together), allocated to the oldest first: `credits` are
    /// the sales' credits, oldest first, and the answer holds what each still
    /// owes, in the same order.
    static std::vector<qint64> allocate(const std::vector<qint64> &credits, qint64 payments);
};
