#pragma once
// Which of the 32 world layers meet each other. Symmetric; every pair meets by default.

#include <array>
#include <cstdint>

namespace engine::physics {

class LayerMatrix {
public:
    static constexpr int kLayerCount = 32;

    // True when colliders on layers a and b may touch; false for a layer outside 0..31.
    bool Collides(int a, int b) const;
    // Sets both (a, b) and (b, a); ignored for a layer outside 0..31.
    void Set(int a, int b, bool collides);
    // Bit l set when layer `layer` meets layer l; 0 for a layer outside 0..31.
    uint32_t Mask(int layer) const;
    bool operator==(const LayerMatrix&) const = default;

private:
    std::array<uint32_t, kLayerCount> rows_ = Filled();
    static constexpr std::array<uint32_t, kLayerCount> Filled() {
        std::array<uint32_t, kLayerCount> r{};
        r.fill(0xFFFFFFFFu);
        return r;
    }
};

}  // namespace engine::physics
