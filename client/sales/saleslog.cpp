// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/sales/saleslog.h"

// Defines the logging category that the sales code writes to.
Q_LOGGING_CATEGORY(lcSales, "ovra.sales")
