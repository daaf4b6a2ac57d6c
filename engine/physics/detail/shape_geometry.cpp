#include "engine/physics/detail/shape_geometry.h"

#include <algorithm>
#include <cmath>

namespace engine::physics::detail {
namespace {

constexpr float kMinExtent = 1e-4f;
// Gaps below this count as touching (the tolerance Box2D's b2TestOverlap uses).
constexpr float kTouchTolerance = 10.0f * b2_epsilon;

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
float Extent(float v) { return std::max(std::fabs(v), kMinExtent); }

}  // namespace

bool ComputeGeometry(const ColliderShape& shape, const Pose& pose, ShapeGeometry& out) {
    if (!Finite(pose.position) || !Finite(pose.scale) || !std::isfinite(pose.rotationDegrees) ||
        !Finite(shape.offset) || !Finite(shape.size) || !std::isfinite(shape.radius)) {
        return false;
    }
    const float sx = pose.scale.x, sy = pose.scale.y;
    const float ax = std::fabs(sx), ay = std::fabs(sy);
    const b2Rot rot(pose.rotationDegrees * kDegToRad);
    const b2Vec2 offset(shape.offset.x * sx, shape.offset.y * sy);
    out.xf.q = rot;
    out.xf.p = b2Vec2(pose.position.x, pose.position.y) + b2Mul(rot, offset);

    switch (shape.kind) {
        case ShapeKind::Box: {
            const float hw = Extent(shape.size.x * ax) * 0.5f;
            const float hh = Extent(shape.size.y * ay) * 0.5f;
            out.vertices[0].Set(-hw, -hh);
            out.vertices[1].Set(hw, -hh);
            out.vertices[2].Set(hw, hh);
            out.vertices[3].Set(-hw, hh);
            out.count = 4;
            out.radius = 0;
            break;
        }
        case ShapeKind::Circle:
            out.vertices[0].SetZero();
            out.count = 1;
            out.radius = Extent(shape.radius * std::max(ax, ay));
            break;
        case ShapeKind::Capsule: {
            const float w = Extent(shape.size.x * ax);
            const float h = Extent(shape.size.y * ay);
            const bool vertical = shape.direction == CapsuleDirection::Vertical;
            out.radius = (vertical ? w : h) * 0.5f;
            const float half = std::max(0.0f, (vertical ? h : w) * 0.5f - out.radius);
            if (half > 0) {
                out.vertices[0] = vertical ? b2Vec2(0, -half) : b2Vec2(-half, 0);
                out.vertices[1] = vertical ? b2Vec2(0, half) : b2Vec2(half, 0);
                out.count = 2;
            } else {
                out.vertices[0].SetZero();
                out.count = 1;
            }
            break;
        }
    }

    b2Vec2 lo = b2Mul(out.xf, out.vertices[0]);
    b2Vec2 hi = lo;
    for (int i = 1; i < out.count; ++i) {
        const b2Vec2 v = b2Mul(out.xf, out.vertices[i]);
        lo = b2Min(lo, v);
        hi = b2Max(hi, v);
    }
    const b2Vec2 r(out.radius, out.radius);
    out.aabb.lowerBound = lo - r;
    out.aabb.upperBound = hi + r;
    return true;
}

bool Overlaps(const ShapeGeometry& a, const ShapeGeometry& b, b2SimplexCache& cache) {
    if (!b2TestOverlap(a.aabb, b.aabb)) {
        cache.count = 0;
        return false;
    }
    if (a.count == 1 && b.count == 1) {
        const float reach = a.radius + b.radius + kTouchTolerance;
        return b2DistanceSquared(a.xf.p, b.xf.p) <= reach * reach;
    }
    // A cache from a shape with more vertices would index past the new ones.
    for (int i = 0; i < cache.count; ++i) {
        if (cache.indexA[i] >= a.count || cache.indexB[i] >= b.count) {
            cache.count = 0;
            break;
        }
    }
    b2DistanceInput input;
    input.proxyA.Set(a.vertices, a.count, a.radius);
    input.proxyB.Set(b.vertices, b.count, b.radius);
    input.transformA = a.xf;
    input.transformB = b.xf;
    input.useRadii = true;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    return output.distance < kTouchTolerance;
}

bool ContainsPoint(const ShapeGeometry& g, b2Vec2 point) {
    const b2Vec2 p = b2MulT(g.xf, point);
    if (g.count == 4) {
        const float tol = kTouchTolerance;
        return std::fabs(p.x) <= g.vertices[2].x + tol && std::fabs(p.y) <= g.vertices[2].y + tol;
    }
    b2Vec2 nearest = g.vertices[0];
    if (g.count == 2) {
        const b2Vec2 seg = g.vertices[1] - g.vertices[0];
        const float t = b2Clamp(b2Dot(p - g.vertices[0], seg) / b2Dot(seg, seg), 0.0f, 1.0f);
        nearest = g.vertices[0] + t * seg;
    }
    const float reach = g.radius + kTouchTolerance;
    return b2DistanceSquared(p, nearest) <= reach * reach;
}

}  // namespace engine::physics::detail
