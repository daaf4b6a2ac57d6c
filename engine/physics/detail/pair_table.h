#pragma once
// Internal: open-addressing set of collider pair keys, telling whether a pair
// is already known. Keeps its storage when keys are erased, so steady use does
// not allocate.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::physics::detail {

class PairTable {
public:
    static uint64_t Key(uint32_t a, uint32_t b) { return uint64_t{a} << 32 | b; }
    bool Contains(uint64_t key) const;
    void Insert(uint64_t key);                     // key must be absent
    void Erase(uint64_t key);                      // no-op when absent
    void Clear();

private:
    static constexpr uint64_t kEmpty = ~uint64_t{0};
    size_t Home(uint64_t key) const;
    void Grow();

    std::vector<uint64_t> entries_;
    size_t count_ = 0;
};

}  // namespace engine::physics::detail
