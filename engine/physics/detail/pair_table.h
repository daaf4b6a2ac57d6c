#pragma once
// Internal: open-addressing map from a collider pair key to a pair slot.
// Keeps its storage when entries are erased, so steady use does not allocate.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::physics::detail {

class PairTable {
public:
    static constexpr uint32_t kMissing = 0xFFFFFFFFu;

    static uint64_t Key(uint32_t a, uint32_t b) { return uint64_t{a} << 32 | b; }
    uint32_t Find(uint64_t key) const;             // kMissing when absent
    void Insert(uint64_t key, uint32_t value);     // key must be absent
    void Erase(uint64_t key);                      // no-op when absent
    void Clear();

private:
    struct Entry {
        uint64_t key = kEmpty;
        uint32_t value = 0;
    };
    static constexpr uint64_t kEmpty = ~uint64_t{0};
    size_t Home(uint64_t key) const;
    void Grow();

    std::vector<Entry> entries_;
    size_t count_ = 0;
};

}  // namespace engine::physics::detail
