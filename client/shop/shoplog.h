// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

/// The log of the store list and the chosen store; the name stays the one the stores had
/// before they moved here, so existing log filters keep working.
Q_DECLARE_LOGGING_CATEGORY(lcShopStores)
/// The log of the stock list, under the stock's name for the same reason.
Q_DECLARE_LOGGING_CATEGORY(lcShopStock)
/// The log of what customers owe.
Q_DECLARE_LOGGING_CATEGORY(lcShopCredit)
