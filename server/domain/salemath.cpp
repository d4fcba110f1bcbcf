// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/domain/salemath.h"

#include "server/domain/refusal.h"
#include "server/domain/stockmath.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

using namespace Qt::StringLiterals;

namespace {
// Products of quantities (up to 10^9) and prices (up to 10^12) are worked out
// on whole numbers: each factor in units of 10^-8, the product in units of
// 10^-16, which needs more than 64 bits.
__extension__ typedef __int128 Wide;

constexpr std::int64_t unitsPerOne = 100'000'000; // 10^8
constexpr std::int64_t tenThousandths = 10'000;
// A total is at most 10^11 (in ten-thousandths, 10^15): below 2^39 every
// figure of 4 decimals is one double of its own, so a total is stored and read
// back exactly as worked out. Quantities (up to 10^9) times prices (up to
// 10^12) would reach 10^21.
constexpr std::int64_t mostTotal = 1'000'000'000'000'000;

[[noreturn]] void tooLarge()
{
    throw ApiError(422, u"The sale's total is too large."_s);
}

/// The value as the decimal that reads back as it (its shortest form), in
/// units of 10^-8, rounded half away from zero; the values here are rounded
/// to 4 decimals or have a few more.
Wide units(double value)
{
    if (!(std::abs(value) < 1e15))
        tooLarge();
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, std::abs(value), std::chars_format::fixed);
    const std::string digits(text, written.ptr);
    const std::size_t point = std::min(digits.find('.'), digits.size());
    Wide whole = 0;
    for (std::size_t i = 0; i < point; ++i)
        whole = whole * 10 + (digits[i] - '0');
    Wide fraction = 0;
    for (std::size_t i = 1; i <= 8; ++i)
        fraction = fraction * 10 + (point + i < digits.size() ? digits[point + i] - '0' : 0);
    const bool up = point + 9 < digits.size() && digits[point + 9] >= '5';
    const Wide magnitude = whole * unitsPerOne + fraction + (up ? 1 : 0);
    return value < 0 ? -magnitude : magnitude;
}

/// `a` × `b` rounded half away from zero to 4 decimals; a sale over the cap
/// is refused. `estimate` is the product in binary, which keeps far beyond
/// the cap from the whole-number product.
double total(Wide a, Wide b, double estimate)
{
    if (!(std::abs(estimate) <= 2e11))
        tooLarge();
    const Wide product = a * b; // units of 10^-16
    const Wide per = Wide(unitsPerOne) * unitsPerOne / tenThousandths;
    const Wide magnitude = ((product < 0 ? -product : product) + per / 2) / per;
    if (magnitude > mostTotal)
        tooLarge();
    const std::int64_t rounded = std::int64_t(magnitude);
    // Read back from its decimal text: the double nearest to the exact figure.
    char text[32];
    char *end = text;
    if (product < 0 && rounded != 0)
        *end++ = '-';
    end = std::to_chars(end, text + sizeof text, rounded / tenThousandths).ptr;
    *end++ = '.';
    const std::int64_t fraction = rounded % tenThousandths;
    for (std::int64_t digit = tenThousandths / 10; digit > 0; digit /= 10)
        *end++ = char('0' + fraction / digit % 10);
    double result = 0;
    std::from_chars(text, end, result);
    return result;
}
} // namespace

SaleMath::Figures SaleMath::of(double quantity, double unitPrice, double unitCost)
{
    Figures f;
    f.unitCost = unitCost;
    f.unitPrice = unitPrice;
    const Wide q = units(quantity);
    f.totalPrice = total(q, units(unitPrice), quantity * unitPrice);
    f.unitProfit = StockMath::r4(unitPrice - unitCost);
    // From the exact margin, so 3 × (10 − 9.99995) is 0.0002, not 3 × 0.0001.
    f.totalProfit = total(q, units(unitPrice) - units(unitCost), quantity * (unitPrice - unitCost));
    return f;
}
