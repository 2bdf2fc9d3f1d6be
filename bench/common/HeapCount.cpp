#include "bench/common/HeapCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> allocations{0};
} // namespace

namespace bench {
long long HeapAllocations() { return allocations.load(std::memory_order_relaxed); }
} // namespace bench

// Under AddressSanitizer the counting stays off: with operator new replaced, the sanitizer reports
// an alloc-dealloc mismatch inside Mesa's shader compiler (LLVM) as it drops a compiled shader.
#if defined(__SANITIZE_ADDRESS__)
bool bench::CountsHeap() { return false; }
#else
bool bench::CountsHeap() { return true; }

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
// GCC pairs delete with new and takes the free() inside this very replacement for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
#endif
