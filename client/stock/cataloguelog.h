// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

/// The log of the catalogue: the item list, the item forms and the item details.
Q_DECLARE_LOGGING_CATEGORY(lcCatalogue)
