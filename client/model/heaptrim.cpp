// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/model/heaptrim.h"

#include <cstdlib> // defines __GLIBC__ where it applies

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void trimHeap()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
