// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/calculator/calculatorlog.h"

// Defines the logging category for the debug messages of failed evaluations.
Q_LOGGING_CATEGORY(lcCalculator, "ovra.calculator")
