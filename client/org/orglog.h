// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

/// The log of the organisation's stores, staff, customers and expenses.
Q_DECLARE_LOGGING_CATEGORY(lcStores)
