/*
 * Brings each shape and pose into one common form, a transform with one, two or four local
 * vertices and a rounding radius, and tests such forms for overlap or for holding a point. The
 * vertex count selects the test: 1 is a circle, 2 the core segment of a capsule, 4 a box, whose
 * vertex 2 also serves as its half extents. Overlaps compares bounding boxes first, then uses a
 * closed form, or b2Distance for two capsules. A geometry may be used only after ComputeGeometry
 * returned true for it.
 */
#include "engine/physics/detail/shape_geometry.h"

#include <algorithm>
#include <cmath>

namespace engine::physics::detail {
namespace {

constexpr float kMinExtent = 1e-4f;
// Gaps below this count as touching (the tolerance Box2D's b2TestOverlap uses).
constexpr float kTouchTolerance = 10.0f * b2_epsilon;

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
// The absolute value takes care of mirrored scales, and the lower bound keeps a zero size from
// collapsing the shape.
float Extent(float v) { return std::max(std::fabs(v), kMinExtent); }

}  // namespace

bool ComputeGeometry(const ColliderShape& shape, const Pose& pose, ShapeGeometry& out) {
    // A NaN or infinity would spread through all the tests below, so such input is refused before
    // out is touched.
    if (!Finite(pose.position) || !Finite(pose.scale) || !std::isfinite(pose.rotationDegrees) ||
        !Finite(shape.offset) || !Finite(shape.size) || !std::isfinite(shape.radius)) {
        return false;
    }
    const float sx = pose.scale.x, sy = pose.scale.y;
    const float ax = std::fabs(sx), ay = std::fabs(sy);
    const b2Rot rot(pose.rotationDegrees * kDegToRad);
    // The offset uses the signed scale while sizes use its absolute value: at scale -2, an offset
    // of 1 becomes -2 and a width of 1 becomes 2.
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
            // A circle stays round under uneven scale by taking the larger factor: radius 0.5 at
            // scale (2, -3) gives 1.5.
            out.radius = Extent(shape.radius * std::max(ax, ay));
            break;
        case ShapeKind::Capsule: {
            const float w = Extent(shape.size.x * ax);
            const float h = Extent(shape.size.y * ay);
            const bool vertical = shape.direction == CapsuleDirection::Vertical;
            out.radius = (vertical ? w : h) * 0.5f;
            // half is half the length of the core segment, without the round ends. A vertical 1 by
            // 2 capsule has radius 0.5 and half 0.5, so it is 2 long in all. A vertical 2 by 1
            // capsule has radius 1, half clamps to 0, and it becomes a circle.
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

    // The box is taken around the transformed vertices and then widened by the radius, which
    // reaches equally far in every direction and so needs no rotation.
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

namespace {

// Squared distance from p to the segment [a, b].
float SegmentDistanceSquared(b2Vec2 p, b2Vec2 a, b2Vec2 b) {
    const b2Vec2 seg = b - a;
    const float len2 = b2Dot(seg, seg);
    // Projects p onto the line and clamps to the ends; a segment of zero length uses a instead of
    // dividing by zero.
    const float t = len2 > 0 ? b2Clamp(b2Dot(p - a, seg) / len2, 0.0f, 1.0f) : 0.0f;
    return b2DistanceSquared(p, a + t * seg);
}

// Squared distance from p to the box of half extents h centred on the origin.
float BoxDistanceSquared(b2Vec2 p, b2Vec2 h) {
    // Inside the box both differences clamp to 0, so the distance is 0 there.
    const float dx = std::max(std::fabs(p.x) - h.x, 0.0f);
    const float dy = std::max(std::fabs(p.y) - h.y, 0.0f);
    return dx * dx + dy * dy;
}

// Whether the segment [p0, p1] crosses the box of half extents h centred on the origin.
bool SegmentCrossesBox(b2Vec2 p0, b2Vec2 p1, b2Vec2 h) {
    // Keeps the part of the segment, as a range of t from 0 to 1, that lies within the box on each
    // axis tested so far. From (-2, 0) to (2, 0) against half extents (1, 1), x leaves 0.25 to
    // 0.75 and y removes nothing, so it crosses.
    float enter = 0, exit = 1;
    const b2Vec2 d = p1 - p0;
    const float start[2] = {p0.x, p0.y}, dir[2] = {d.x, d.y}, half[2] = {h.x, h.y};
    for (int i = 0; i < 2; ++i) {
        // A segment nearly parallel to this pair of sides cannot be divided by its direction; its
        // start alone decides.
        if (std::fabs(dir[i]) < 1e-12f) {
            if (std::fabs(start[i]) > half[i]) return false;
            continue;
        }
        float t0 = (-half[i] - start[i]) / dir[i], t1 = (half[i] - start[i]) / dir[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) return false;
    }
    return true;
}

// Point (rounded) against any shape.
bool PointOverlaps(const ShapeGeometry& a, const ShapeGeometry& b) {
    const float reach = a.radius + b.radius + kTouchTolerance;
    // A single vertex is the local origin, so xf.p is already the centre.
    if (b.count == 1) return b2DistanceSquared(a.xf.p, b.xf.p) <= reach * reach;
    // In b's local frame the box is axis-aligned and the segment is at its stored vertices, so
    // only the point needs transforming.
    const b2Vec2 p = b2MulT(b.xf, a.xf.p);
    const float d2 = b.count == 2 ? SegmentDistanceSquared(p, b.vertices[0], b.vertices[1])
                                  : BoxDistanceSquared(p, b.vertices[2]);
    return d2 <= reach * reach;
}

// Rounded segment against a box. Apart from crossing, the nearest points of two
// convex shapes in the plane always include a corner of one of them.
bool SegmentOverlapsBox(const ShapeGeometry& seg, const ShapeGeometry& box) {
    const b2Transform rel = b2MulT(box.xf, seg.xf);
    const b2Vec2 p0 = b2Mul(rel, seg.vertices[0]), p1 = b2Mul(rel, seg.vertices[1]);
    const b2Vec2 h = box.vertices[2];
    if (SegmentCrossesBox(p0, p1, h)) return true;
    // The four box corners are tested as well as the segment's ends, because a corner may be
    // nearest to the middle of the segment.
    float d2 = std::min(BoxDistanceSquared(p0, h), BoxDistanceSquared(p1, h));
    for (int i = 0; i < 4; ++i) d2 = std::min(d2, SegmentDistanceSquared(box.vertices[i], p0, p1));
    const float reach = seg.radius + kTouchTolerance;
    return d2 <= reach * reach;
}

// Two boxes: separating axis test on the four edge normals.
bool BoxOverlapsBox(const ShapeGeometry& a, const ShapeGeometry& b) {
    // q and t are b's rotation and centre as seen from a. The first two tests use a's axes, the
    // last two b's. With half extents of 1 and b turned 45 degrees, the reach along a's x is 1 +
    // 0.707 + 0.707 = 2.414, so a centre at x = 2.5 is apart.
    const b2Rot q = b2MulT(a.xf.q, b.xf.q);
    const b2Vec2 t = b2MulT(a.xf.q, b.xf.p - a.xf.p);
    const b2Vec2 ha = a.vertices[2], hb = b.vertices[2];
    const float c = std::fabs(q.c), s = std::fabs(q.s);
    const float tol = kTouchTolerance;
    if (std::fabs(t.x) > ha.x + c * hb.x + s * hb.y + tol) return false;
    if (std::fabs(t.y) > ha.y + s * hb.x + c * hb.y + tol) return false;
    if (std::fabs(q.c * t.x + q.s * t.y) > c * ha.x + s * ha.y + hb.x + tol) return false;
    if (std::fabs(-q.s * t.x + q.c * t.y) > s * ha.x + c * ha.y + hb.y + tol) return false;
    return true;
}

}  // namespace

bool Overlaps(const ShapeGeometry& a, const ShapeGeometry& b, b2SimplexCache& cache) {
    if (!b2TestOverlap(a.aabb, b.aabb)) {
        // Drops the stored simplex so that the next b2Distance call for this pair starts afresh.
        cache.count = 0;
        return false;
    }
    // Closed forms for every pairing but two capsules.
    if (a.count == 1) return PointOverlaps(a, b);
    // Overlap is symmetric, so the arguments may be swapped to put the simpler shape first.
    if (b.count == 1) return PointOverlaps(b, a);
    if (a.count == 4 && b.count == 4) return BoxOverlapsBox(a, b);
    if (a.count == 2 && b.count == 4) return SegmentOverlapsBox(a, b);
    if (a.count == 4 && b.count == 2) return SegmentOverlapsBox(b, a);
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
    // With radii on, the distance is measured between the rounded outlines, not the core segments.
    // b2Distance also updates the cache, so a cache belongs to one pair in one order.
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
        // No zero check is needed: ComputeGeometry stores two vertices only when half is above 0.
        const float t = b2Clamp(b2Dot(p - g.vertices[0], seg) / b2Dot(seg, seg), 0.0f, 1.0f);
        nearest = g.vertices[0] + t * seg;
    }
    const float reach = g.radius + kTouchTolerance;
    return b2DistanceSquared(p, nearest) <= reach * reach;
}

}  // namespace engine::physics::detail
