// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/stock/cataloguelog.h"

// Defines the catalogue's category, which logging rules can switch by name.
Q_LOGGING_CATEGORY(lcCatalogue, "ovra.catalogue")
