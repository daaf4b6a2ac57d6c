/*
 * Stores one 32-bit row per layer and writes each pair into both rows, so a lookup or mask reads a
 * single row.
 */
#include "engine/physics/layer_matrix.h"

namespace engine::physics {
namespace {
bool InRange(int l) { return l >= 0 && l < LayerMatrix::kLayerCount; }
}  // namespace

bool LayerMatrix::Collides(int a, int b) const {
    // The range checks run first because shifting by 32 or more is undefined.
    return InRange(a) && InRange(b) && (rows_[a] >> b & 1u) != 0;
}

void LayerMatrix::Set(int a, int b, bool collides) {
    if (!InRange(a) || !InRange(b)) return;
    if (collides) {
        rows_[a] |= 1u << b;
        rows_[b] |= 1u << a;
    } else {
        rows_[a] &= ~(1u << b);
        rows_[b] &= ~(1u << a);
    }
}

uint32_t LayerMatrix::Mask(int layer) const { return InRange(layer) ? rows_[layer] : 0u; }

}  // namespace engine::physics
