// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/org/orglog.h"

// Defines the log category for expenses and staff that cannot be read.
Q_LOGGING_CATEGORY(lcStores, "ovra.stores")
