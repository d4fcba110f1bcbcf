// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

/// The log of the bundled assets: which fonts loaded and which did not.
Q_DECLARE_LOGGING_CATEGORY(lcFonts)
