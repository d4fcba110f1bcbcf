// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/kit/kitlog.h"

// Defines the logging category under which BusyState reports failed actions.
Q_LOGGING_CATEGORY(lcKit, "ovra.kit")
