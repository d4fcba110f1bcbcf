// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/model/allocator.h"

#include <cstdlib> // defines __GLIBC__ where it applies

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void tuneAllocator()
{
#if defined(__GLIBC__)
    // A fixed threshold for blocks taken straight from the system would hold memory lower
    // still, but a long answer is then mapped and unmapped by the UI thread, and a large
    // fetch stalled it three times as long.
    mallopt(M_ARENA_MAX, 2);
#endif
}

void trimHeap()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
