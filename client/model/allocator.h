// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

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
