// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/net/netlog.h"

// Defines the request log's category, filtered by the name ovra.net.
Q_LOGGING_CATEGORY(lcNet, "ovra.net")
