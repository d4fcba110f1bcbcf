// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/app/allocator.h"

#include <cstdlib> // defines __GLIBC__ where it applies

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void tuneAllocator()
{
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 2);
    // A fixed threshold also stops glibc from raising it after large frees.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}
