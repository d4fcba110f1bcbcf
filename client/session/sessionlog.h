// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

/// The log of the session: sign-in, its saved record and the clock sync.
Q_DECLARE_LOGGING_CATEGORY(lcSession)
