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

/// Lets go of `list` on the calling worker `slice` elements at a time, handing the freed pages
/// back after each slice. A trim holds each arena while it walks it and unmaps what lies free
/// there, and the UI thread allocates from one of those arenas: after a whole 20,000-row list
/// it held it for 10 ms and more, after 2,000 of its rows for about a millisecond. A list
/// still shared elsewhere frees nothing and is only let go of.
template<typename T> void releaseInSlices(QList<T> list, qsizetype slice = 2000)
{
    if (!list.isDetached()) {
        list = {};
        return;
    }
    while (list.size() > slice) {
        list.resize(list.size() - slice); // shrinking keeps the block: nothing is copied
        trimHeap();
    }
    list = {};
    trimHeap();
}
