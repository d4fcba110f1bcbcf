// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

/// The log of the day's sales, their recording, deletion and restoring, and the offline queue.
Q_DECLARE_LOGGING_CATEGORY(lcSales)
