// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/// Keeps the C allocator to two arenas. By default every pool thread that decodes a list
/// gets an arena of its own, and what a 20,000-row stock list frees there stays held by
/// that thread's arena. Does nothing outside glibc. Call it first in main().
void tuneAllocator();

/// Hands the whole free pages of the C allocator back to the system. The allocator keeps what
/// a list of many thousand records freed for later use, so without this the client stays at its
/// peak size long after the list went. It takes milliseconds on a large heap, holding each arena
/// while it walks it: call it from a worker thread, after letting go of something large. Does
/// nothing outside glibc.
void trimHeap();
