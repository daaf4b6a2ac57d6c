#pragma once
// A body moves the colliders attached to it: dynamic bodies fall under gravity,
// kinematic ones keep their velocity. Motion is linear only (no spin) and there
// is no collision response: contacts are reported, never resolved.

#include <cstdint>

#include "engine/core/math.h"

namespace engine::physics {

// Handle to a body of a PhysicsWorld; stale once the body is destroyed.
struct BodyId {
    static constexpr uint32_t kInvalidIndex = 0xFFFFFFFFu;
    uint32_t index = kInvalidIndex;
    uint32_t generation = 0;
    constexpr bool IsValid() const { return index != kInvalidIndex; }
    constexpr bool operator==(const BodyId&) const = default;
};

enum class BodyType : uint8_t { Kinematic, Dynamic };

struct BodyDesc {
    BodyType type = BodyType::Dynamic;
    Vec2 position;            // world units
    Vec2 velocity;            // world units per second
    float gravityScale = 1;   // multiplies the world gravity (dynamic only)
    bool simulated = true;    // false: neither moves nor touches anything
};

}  // namespace engine::physics
