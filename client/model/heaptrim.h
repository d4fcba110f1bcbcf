// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/// Hands the whole free pages of the C allocator back to the system. The allocator keeps what
/// a list of many thousand records freed for later use, so without this the client stays at its
/// peak size long after the list went. Takes a few milliseconds on a large heap: call it from a
/// worker thread, after letting go of something large. Does nothing outside glibc.
void trimHeap();
