// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/stock/stocklog.h"

// Defines the category through which the stock code's warnings are logged.
Q_LOGGING_CATEGORY(lcStock, "ovra.stock")
