// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/enumtext.h"

/// The four kinds of notice: each has its colour and, for the server's envelope,
/// its word (`label()`), which is also the name QML passes.
enum class ToastTypes { success, info, warn, error };

template<> struct EnumText::Table<ToastTypes>
{
    static constexpr std::array<std::pair<ToastTypes, const char *>, 4> rows{{{ToastTypes::success, "success"},
                                                                              {ToastTypes::info, "info"},
                                                                              {ToastTypes::warn, "warn"},
                                                                              {ToastTypes::error, "error"}}};
};
