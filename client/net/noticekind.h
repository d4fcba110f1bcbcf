// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/// The four kinds of notice: each has its colour and, for the server's envelope, its word.
enum class ToastTypes { success, info, warn, error };
