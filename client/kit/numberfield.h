// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/model/number.h"

#include <QString>

#include <optional>

/// The rule of every number field of the forms (minimum restock, quantities, prices): the
/// text is digits, then at most one point and more digits, and the value stored from it is
/// an integer when it reads as one, a decimal otherwise, and nothing when the field is empty.
class NumberField
{
public:
    /// Whether the field may hold `text` at all: empty, or the rule's digits and point.
    static bool acceptsInput(const QString &text);
    /// The trimmed text as an integer, else as a decimal; nothing for any other text.
    static std::optional<Number> parse(const QString &text);
    /// The text a field starts with for a stored value: empty for none; a decimal keeps its
    /// point ("2.0"), so reading the text back gives the same kind of number.
    static QString textOf(const std::optional<Number> &value);
};
