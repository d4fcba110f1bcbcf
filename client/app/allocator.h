// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/// Sets the C allocator up for a client that reads lists of many megabytes on pool threads:
/// few arenas, and blocks of a mebibyte or more taken straight from the system and handed
/// back when freed. By default each pool thread keeps an arena of its own, and the threshold
/// for system blocks climbs after the first large free, so a 20,000-row stock list leaves
/// tens of megabytes freed yet still held. Does nothing outside glibc. Call it first in main().
void tuneAllocator();
