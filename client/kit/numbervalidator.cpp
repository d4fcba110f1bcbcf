// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/kit/numbervalidator.h"

#include "client/kit/numberfield.h"

// Answers Acceptable or Invalid, never Intermediate: a half-typed "12." already passes.
QValidator::State NumberValidator::validate(QString &input, int &) const
{
    return NumberField::acceptsInput(input) ? Acceptable : Invalid;
}
