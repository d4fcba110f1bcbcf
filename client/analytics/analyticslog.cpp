// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/analytics/analyticslog.h"

// Defines the logging category under the name used in filter rules.
Q_LOGGING_CATEGORY(lcOverview, "ovra.overview")
