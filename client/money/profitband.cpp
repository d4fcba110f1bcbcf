// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/money/profitband.h"

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

// Sorts a net amount into a band by fixed thresholds, then maps the band to a colour text. The
// early returns narrow the range in order: once the green test is reached, negatives and values
// below 10,000 are gone. NaN fails each comparison and so ends at the final yellow.
ProfitBand profitBand(double net)
{
    if (net < 0)
        return ProfitBand::red;
    if (net < 10'000)
        return ProfitBand::yellow;
    if (net > 10'000 && net < 50'000)
        return ProfitBand::green;
    // Open intervals: each edge between two of them stays yellow.
    static constexpr std::array<std::pair<double, double>, 5> indigo{{{50'000, 100'000},
                                                                      {100'000, 500'000},
                                                                      {500'000, 1'000'000},
                                                                      {1'000'000, 50'000'000},
                                                                      {50'000'000, 100'000'000}}};
    // Both comparisons are strict, so 100,000 fails the first pair as its high end and the second
    // as its low end.
    for (const auto &[low, high] : indigo) {
        if (net > low && net < high)
            return ProfitBand::indigo;
    }
    return ProfitBand::yellow; // an edge, 100,000,000 or more, or not a number
}

QString profitBandColor(ProfitBand band)
{
    switch (band) {
    case ProfitBand::red:
        return u"#F44336"_s;
    case ProfitBand::green:
        return u"#4CAF50"_s;
    case ProfitBand::indigo:
        return u"#3F51B5"_s;
    case ProfitBand::yellow:
        break;
    }
    return u"#FFEB3B"_s;
}
