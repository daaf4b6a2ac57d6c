#pragma once
// Internal: a collider's shape placed in the world, in the form Box2D's
// distance routine takes (up to four vertices rounded by a radius).
// Not part of the public API; only physics sources include it.

#include <box2d/b2_collision.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_math.h>

#include "engine/physics/collider.h"

namespace engine::physics::detail {

struct ShapeGeometry {
    b2Vec2 vertices[4];   // local to xf
    int count = 0;        // 1 circle, 2 capsule segment, 4 box
    float radius = 0;
    b2Transform xf;       // collider centre and rotation in the world
    b2AABB aabb;          // tight world bounds
};

// False when the pose holds a non-finite value (geometry left untouched).
bool ComputeGeometry(const ColliderShape& shape, const Pose& pose, ShapeGeometry& out);

// Touching or penetrating. `cache` warm-starts repeated tests of one pair; pass
// a zeroed cache when there is none.
bool Overlaps(const ShapeGeometry& a, const ShapeGeometry& b, b2SimplexCache& cache);

// The world point lies inside the shape or on its boundary.
bool ContainsPoint(const ShapeGeometry& g, b2Vec2 point);

}  // namespace engine::physics::detail
