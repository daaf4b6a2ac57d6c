/*
 * All draws come from one process-wide generator, so each draw changes what later callers get.
 * Without a call to Seed, every run starts from the same fixed state.
 */
#include "engine/core/random.h"

namespace engine {
namespace {

// PCG32 (O'Neill): small, fast and well distributed.
struct Pcg32 {
    uint64_t state = 0x853c49e6748fea9bULL;
    uint64_t inc = 0xda3e39cb94b95bdbULL;
    uint32_t Next() {
        const uint64_t old = state;
        state = old * 6364136223846793005ULL + inc;
        const uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        const uint32_t rot = static_cast<uint32_t>(old >> 59u);
        // Rotates right by rot. The mask keeps the left shift at 0 when rot is 0, as shifting by
        // 32 is undefined.
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
};

Pcg32& Rng() {
    static Pcg32 rng;
    return rng;
}

}  // namespace

void Random::Seed(uint64_t seed) {
    Pcg32& r = Rng();
    r.state = 0;
    // The increment must be odd for the generator to reach its full period.
    r.inc = (seed << 1u) | 1u;
    r.Next();
    r.state += 0x853c49e6748fea9bULL + seed;
    r.Next();
}

uint32_t Random::NextU32() { return Rng().Next(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    // Rejection sampling keeps every value equally likely.
    const uint32_t limit = UINT32_MAX - UINT32_MAX % span;
    uint32_t v;
    // With a span of 10 the limit is 4294967290, so the six highest outputs are drawn again.
    do v = Rng().Next();
    while (v >= limit);
    return static_cast<int>(static_cast<int64_t>(min) + v % span);
}

float Random::Value() { return static_cast<float>(Rng().Next() >> 8) * (1.0f / 16777216.0f); }

float Random::Range(float min, float max) {
    // Dividing by 2^24 - 1, where Value divides by 2^24, lets t reach 1 and so includes max.
    const float t = static_cast<float>(Rng().Next() >> 8) * (1.0f / 16777215.0f);
    return min + (max - min) * t;
}

}  // namespace engine
