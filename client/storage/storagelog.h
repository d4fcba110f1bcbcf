// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

/// The log of the cache file and its worker.
Q_DECLARE_LOGGING_CATEGORY(lcCache)
/// The log of the interface language and its catalogues.
Q_DECLARE_LOGGING_CATEGORY(lcLanguage)
