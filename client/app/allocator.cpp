// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/app/allocator.h"

#include <cstdlib> // defines __GLIBC__ where it applies

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void tuneAllocator()
{
#if defined(__GLIBC__)
    // A fixed threshold for blocks taken straight from the system would hold memory lower
    // still (126 MiB against 161 MiB with the stock list shown), but it doubles the UI
    // thread's time on a large fetch, whose answer is then mapped and unmapped there.
    mallopt(M_ARENA_MAX, 2);
#endif
}
