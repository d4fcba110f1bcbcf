// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/shop/shoplog.h"

// Defines the shop's logging categories, whose names log filters match.
Q_LOGGING_CATEGORY(lcShopStores, "ovra.stores")
Q_LOGGING_CATEGORY(lcShopStock, "ovra.stock")
Q_LOGGING_CATEGORY(lcShopCredit, "ovra.credit")
