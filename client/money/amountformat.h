// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// An amount written with a number pattern: "###,###,###.##" (the default: digits
/// grouped by three with ",", "." as the decimal mark, at most two decimals, no
/// trailing zeros, "-" before negative values), "###,###.## BR" (the same and a
/// literal " BR") or "######.##" (no grouping). Text before and after the digit
/// part of a pattern is copied; "0" in place of "#" asks for a digit even when it
/// is zero.
///
/// Rounding at the last decimal the pattern allows is half away from zero, done on
/// the shortest decimal text of the value (the digits a person typed or reads),
/// not on its binary approximation: 2.675 → 2.68, 1.005 → 1.01, -2.675 → -2.68,
/// 0.125 → 0.13. A value that rounds to zero is written without a sign.
QString formatAmount(double value, const QString &pattern = QStringLiteral("###,###,###.##"));
