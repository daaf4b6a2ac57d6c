#include "tests/support/alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// GCC cannot see that these operators pair malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long long> g_allocations{0};

void* Allocate(std::size_t n) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
}  // namespace

namespace test_support {
long long AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }
void CountAllocation() { g_allocations.fetch_add(1, std::memory_order_relaxed); }
}  // namespace test_support

// Every plain form is replaced, the nothrow ones too (std::stable_sort's buffer uses
// them): memory from one allocator is never given back to the other, which a sanitizer
// would report as a mismatch.
void* operator new(std::size_t n) {
    if (void* p = Allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
