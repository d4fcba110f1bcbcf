// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/// Keeps the C allocator to two arenas. By default every pool thread that decodes a list
/// gets an arena of its own, and what a 20,000-row stock list frees there stays held by
/// that thread's arena. Does nothing outside glibc. Call it first in main().
void tuneAllocator();
