#pragma once
// What a collider is: its shape in the owner's local space and its flags.
// The world pose it follows is pushed in separately (Pose).

#include <cstdint>

#include "engine/core/math.h"
#include "engine/physics/body.h"

namespace engine::physics {

// Handle to a collider of a PhysicsWorld; stale once the collider is destroyed.
struct ColliderId {
    static constexpr uint32_t kInvalidIndex = 0xFFFFFFFFu;
    uint32_t index = kInvalidIndex;  // slot in the world; reused only after a step
    uint32_t generation = 0;         // tells a reused slot apart
    constexpr bool IsValid() const { return index != kInvalidIndex; }
    constexpr bool operator==(const ColliderId&) const = default;
};

enum class ShapeKind : uint8_t { Box, Circle, Capsule };

// Which way a capsule's long axis runs in the owner's local space.
enum class CapsuleDirection : uint8_t { Vertical, Horizontal };

// Local shape; offset and sizes are multiplied by the pose's scale.
// A capsule is a rectangle with round ends whose diameter is the width
// (vertical) or height (horizontal); if that is the longer side it is a circle.
// Sizes are taken as absolute values and never below 0.0001.
struct ColliderShape {
    ShapeKind kind = ShapeKind::Box;
    Vec2 offset;                                         // centre, local units
    Vec2 size{1, 1};                                     // box and capsule: width, height
    float radius = 0.5f;                                 // circle only; scaled by max(|sx|, |sy|)
    CapsuleDirection direction = CapsuleDirection::Vertical;
};

// World pose of the collider's owner: position, rotation about z in degrees, scale.
struct Pose {
    Vec2 position;
    float rotationDegrees = 0;
    Vec2 scale{1, 1};
};

struct ColliderDesc {
    ColliderShape shape;
    bool enabled = true;
    bool trigger = false;     // carried for the caller; contacts are reported either way
    int layer = 0;            // world layer 0..31
    uint64_t userValue = 0;   // opaque to the world, returned in events
    bool stayEvents = true;   // its touching pairs report Stay every step; a pair of two
                              // colliders without it reports only Begin and End
    BodyId body;              // invalid: a static collider
};

}  // namespace engine::physics
