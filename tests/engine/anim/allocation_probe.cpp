/*
 * Replaces the plain global forms of operator new and delete with malloc and free, and counts
 * calls to new while a probe is alive. The probe's constructor zeroes the count and turns counting
 * on, its destructor turns it off, and Count reads the total. This state is shared by the whole
 * program, so allocations on other threads count too, and only one probe may be alive at a time.
 */
#include "allocation_probe.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> g_counting{false};
std::atomic<std::size_t> g_count{0};

void* Allocate(std::size_t n) {
    if (g_counting.load(std::memory_order_relaxed)) g_count.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken for failure here, so a zero size asks for
    // one byte.
    if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}
}  // namespace

// Every plain form is replaced, nothrow ones too (std::stable_sort's buffer uses them),
// so that no memory from one allocator is ever given back to the other.
void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    if (g_counting.load(std::memory_order_relaxed)) g_count.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n == 0 ? 1 : n);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace anim_test {

AllocationProbe::AllocationProbe() {
    g_count = 0;
    g_counting = true;
}
AllocationProbe::~AllocationProbe() { g_counting = false; }
std::size_t AllocationProbe::Count() const { return g_count.load(); }

}  // namespace anim_test
