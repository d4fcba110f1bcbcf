// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/model/allocator.h"

#include <cstdlib> // defines __GLIBC__ where it applies

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// More than the threads the client runs, so that none is handed an arena another already
// uses: glibc shares arenas round-robin once it has made as many as allowed, the UI thread's
// among them. With two, the worker that let go of the last stock list freed its rows into the
// UI thread's arena, one lock of that arena per block, while the UI thread tore down and built
// the list's delegates there: choosing a store stalled the UI for 15-20 ms, half of it
// waiting on that lock.
constexpr int arenaCount = 64;

} // namespace

void tuneAllocator()
{
#if defined(__GLIBC__)
    // A fixed threshold for blocks taken straight from the system would hold memory lower
    // still, but a long answer is then mapped and unmapped by the UI thread, and a large
    // fetch stalled it three times as long.
    mallopt(M_ARENA_MAX, arenaCount);
#endif
}

void trimHeap()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
