// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/assets/assetslog.h"

// Defines the logging category that receives the font registration's warnings.
Q_LOGGING_CATEGORY(lcFonts, "ovra.fonts")
