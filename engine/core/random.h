#pragma once
// Seedable random numbers, identical on every platform (no std distributions, whose
// results differ between standard libraries).

#include <cstdint>

namespace engine {

class Random {
public:
    static void Seed(uint64_t seed);
    // An integer in [min, max); returns min when max <= min.
    static int Range(int min, int max);
    // A float in [min, max].
    static float Range(float min, float max);
    // A float in [0, 1).
    static float Value();
    static uint32_t NextU32();
};

}  // namespace engine
