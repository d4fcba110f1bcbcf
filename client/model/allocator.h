// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

/// Gives each of the client's threads a C allocator arena of its own, so that no worker takes
/// the lock of the UI thread's arena when it frees a large list it decoded or built (glibc
/// caps arenas at eight per core and then shares them round-robin, the UI thread's too).
/// What a long list frees in a worker's arena stays held by that arena until `trimHeap`,
/// which every release of a long list calls. Does nothing outside glibc. Call it first in
/// main().
void tuneAllocator();

/// Hands the whole free pages of the C allocator back to the system. The allocator keeps what
/// a list of many thousand records freed for later use, so without this the client stays at its
/// peak size long after the list went. It takes milliseconds on a large heap, holding each arena
/// while it walks it: call it from a worker thread, after letting go of something large. Does
/// nothing outside glibc.
void trimHeap();

/// Lets go of `list` on the calling worker and then hands the freed pages back, once. A trim
/// walks every arena, holding each while it unmaps what lies free there, the UI thread's arena
/// among them, and the UI thread waits on that lock whenever it allocates meanwhile: trimming
/// after each of the 150 slices of a 300,000-row list made the UI thread wait so 150 times, in
/// all up to 28 ms of a single frame, while one trim at the end hands back as much. A list still
/// shared elsewhere frees nothing and is only let go of.
template<typename T> void releaseAndTrim(QList<T> list)
{
    const bool freed = list.isDetached();
    list = {};
    if (freed)
        trimHeap();
}
