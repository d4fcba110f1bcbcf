// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

/// The request log: one block of lines per call, secrets never written.
Q_DECLARE_LOGGING_CATEGORY(lcNet)
