#pragma once
// Counts heap allocations made through operator new while counting is switched on.

namespace engine::audio::test_support {

void StartCountingAllocations();
int StopCountingAllocations();  // allocations since the start

}  // namespace engine::audio::test_support
