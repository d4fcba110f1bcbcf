// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

/// The log of the client's start-up, the composition root's one category.
Q_DECLARE_LOGGING_CATEGORY(lcStartUp)
