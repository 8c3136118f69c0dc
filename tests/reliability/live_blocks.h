// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// Live heap blocks and the process's resident size, for tests that watch memory over time.
#pragma once

#include <cstddef>

/// Blocks handed out by the global operator new and not yet deleted, over the whole process
/// (this test program replaces every global operator new and delete to count them).
long LiveNewBlocks();

/// Bytes of the C heap in use (mallinfo2's uordblks): malloc's blocks as well as operator
/// new's; 0 where the allocator does not tell (under AddressSanitizer).
std::size_t HeapBytesInUse();

/// The process's resident set from /proc/self/status, in KiB; 0 if unreadable.
long ResidentKiB();

/// The process's threads from /proc/self/status; 0 if unreadable.
long ThreadCount();
