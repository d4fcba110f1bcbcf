// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/session/sessionlog.h"

// Defines the session's logging category, which filter rules address as "ovra.session".
Q_LOGGING_CATEGORY(lcSession, "ovra.session")
