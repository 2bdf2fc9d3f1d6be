#pragma once

namespace bench {

// Heap allocations made since the program started, counted by a replaced global operator new
// that every benchmark program links in.
long long HeapAllocations();
// False where the count stays at zero (under AddressSanitizer, which keeps its own allocator).
bool CountsHeap();

} // namespace bench
