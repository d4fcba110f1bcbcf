// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/domain/stockmath.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

double StockMath::r4(double value)
{
    if (!std::isfinite(value))
        return value;
    if (std::abs(value) < 1e-6)
        return 0.0;
    // A whole number has no decimals to round; most quantities and many prices are.
    if (value == std::trunc(value))
        return value;
    // Rounded as the number reads in decimal, half away from zero, on its
    // digits: a tolerance on the binary value has to grow with the magnitude
    // and then rounds up values it should leave alone. The digits are read to
    // 11 decimals and at most 15 significant places, which drops the noise of
    // binary arithmetic (10 - 9.99995 is 0.0000499999999998835 in binary,
    // 0.00005 as written); from 10^10 on, where 15 places do not reach the
    // fifth decimal, the shortest decimal that reads back as the value is used.
    char digits[400];
    char *end = nullptr;
    {
        char scientific[32];
        const auto written =
            std::to_chars(scientific, scientific + sizeof scientific, value, std::chars_format::scientific, 14);
        const char *e = std::find(scientific, written.ptr, 'e');
        int exponent = 0;
        std::from_chars(e + (e[1] == '+' ? 2 : 1), written.ptr, exponent);
        const int decimals = std::min(14 - exponent, 11);
        const auto fixed =
            decimals >= 5 ? std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals)
                          : std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
        if (fixed.ec != std::errc())
            return value;
        end = fixed.ptr;
    }
    std::string text(digits, end);
    const std::size_t point = text.find('.');
    if (point == std::string::npos || text.size() - point - 1 <= 4)
        return value;
    const bool up = text[point + 5] >= '5';
    text.resize(point + 5);
    if (up) {
        std::size_t i = text.size();
        bool carry = true;
        while (carry && i > 0) {
            --i;
            if (text[i] == '.' || text[i] == '-')
                continue;
            if (text[i] == '9') {
                text[i] = '0';
            } else {
                ++text[i];
                carry = false;
            }
        }
        if (carry)
            text.insert(text[0] == '-' ? 1 : 0, 1, '1');
    }
    double result = 0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result == 0 ? 0.0 : result;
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
