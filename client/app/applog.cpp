// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/app/applog.h"

// Defines the category under the name that logging filter rules match.
Q_LOGGING_CATEGORY(lcStartUp, "ovra.startup")
