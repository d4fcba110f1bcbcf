// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

/// The log of the UI kit shared by every page.
Q_DECLARE_LOGGING_CATEGORY(lcKit)
