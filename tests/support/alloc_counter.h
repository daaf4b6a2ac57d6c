#pragma once
// Counts every heap allocation the program makes through operator new, so a test or a
// benchmark can show that a steady loop allocates nothing. Link the target
// playset_alloc_counter (it replaces the global operator new) and read the count around
// the code being measured.

#include <cstddef>

namespace test_support {

// Allocations since the program started.
long long AllocationCount();
// Adds one to the count: for hooks of libraries that allocate past operator new.
void CountAllocation();

// Allocations made while the probe is alive.
class AllocationProbe {
public:
    AllocationProbe() : start_(AllocationCount()) {}
    std::size_t Count() const { return static_cast<std::size_t>(AllocationCount() - start_); }

private:
    long long start_;
};

}  // namespace test_support
