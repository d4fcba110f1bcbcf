// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

/// The log of the stock list, its forms and the movement history.
Q_DECLARE_LOGGING_CATEGORY(lcStock)
