#pragma once
// Counts heap allocations made by this test program while a probe is alive, so a
// test can check that a steady-state update allocates nothing.

#include <cstddef>

namespace anim_test {

class AllocationProbe {
public:
    AllocationProbe();
    ~AllocationProbe();
    AllocationProbe(const AllocationProbe&) = delete;
    AllocationProbe& operator=(const AllocationProbe&) = delete;
    std::size_t Count() const;  // allocations since construction
};

}  // namespace anim_test
