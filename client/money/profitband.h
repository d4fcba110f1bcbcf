// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// The colour band of a net result, shared by every chart that colours profit: a loss is
/// red, a small result yellow, a fair one green, a large one indigo. The band edges
/// themselves (exactly 10,000, 50,000, 100,000 …) and results of 100,000,000 or more
/// fall back to yellow, as does a result that is not a number.
enum class ProfitBand { red, yellow, green, indigo };

ProfitBand profitBand(double net);
/// The band's colour as "#RRGGBB", which QML and QColor both read.
QString profitBandColor(ProfitBand band);
inline QString profitColor(double net)
{
    return profitBandColor(profitBand(net));
}
