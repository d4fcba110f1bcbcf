// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

/// The log of the calculator: expressions it could not evaluate.
Q_DECLARE_LOGGING_CATEGORY(lcCalculator)
