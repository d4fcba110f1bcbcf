// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/storage/storagelog.h"

// Defines the log categories that Qt's filter rules address by name.
Q_LOGGING_CATEGORY(lcCache, "ovra.cache")
Q_LOGGING_CATEGORY(lcLanguage, "ovra.language")
