// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

/// The log of the overview figures and their charts.
Q_DECLARE_LOGGING_CATEGORY(lcOverview)
