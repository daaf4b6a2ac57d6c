// Shape placement: rotation, scale and offset of boxes, circles and capsules,
// both for contacts and for point tests, and reshaping at run time.

#include <gtest/gtest.h>

#include <random>

#include "engine/physics/detail/shape_geometry.h"

#include "physics_test_util.h"

namespace {

using namespace physics_test;
using Lines = std::vector<std::string>;

ColliderShape Capsule(Vec2 size, CapsuleDirection dir = CapsuleDirection::Vertical) {
    ColliderShape s;
    s.kind = ShapeKind::Capsule;
    s.size = size;
    s.direction = dir;
    return s;
}

struct CapsuleBoxCase {
    const char* name;
    ColliderShape capsule;
    float degrees;
    Vec2 boxAt;      // centre of a 1x1 box
    bool overlaps;
};

class CapsuleAgainstBox : public testing::TestWithParam<CapsuleBoxCase> {};

// A 1x4 vertical capsule: round ends of radius 0.5, segment (0, -1.5)..(0, 1.5).
TEST_P(CapsuleAgainstBox, OverlapFollowsRotatedShape) {
    const CapsuleBoxCase& c = GetParam();
    PhysicsWorld w;
    ColliderDesc cap;
    cap.shape = c.capsule;
    cap.userValue = 1;
    w.CreateCollider(cap, At(0, 0, c.degrees));
    w.CreateCollider(BoxDesc({1, 1}, 2), At(c.boxAt.x, c.boxAt.y));
    w.Step(0.1f);
    EXPECT_EQ(w.TouchingPairCount(), c.overlaps ? 1u : 0u);
}

// Rotated 45 degrees the top end's centre is at (-1.0607, 1.0607); a box centred
// at (-1.9, 1.9) has its corner 0.48 from it, one at (-2, 2) 0.62.
INSTANTIATE_TEST_SUITE_P(
    Table, CapsuleAgainstBox,
    testing::Values(CapsuleBoxCase{"UprightMissesBoxAtSide", Capsule({1, 4}), 0, {1.6f, 0}, false},
                    CapsuleBoxCase{"Rotated90ReachesBoxAtSide", Capsule({1, 4}), 90, {2.4f, 0}, true},
                    CapsuleBoxCase{"Rotated90JustApart", Capsule({1, 4}), 90, {2.55f, 0}, false},
                    CapsuleBoxCase{"Rotated90TouchesExactly", Capsule({1, 4}), 90, {2.5f, 0}, true},
                    CapsuleBoxCase{"Rotated45CornerOverlaps", Capsule({1, 4}), 45, {-1.9f, 1.9f}, true},
                    CapsuleBoxCase{"Rotated45CornerJustApart", Capsule({1, 4}), 45, {-2.0f, 2.0f}, false},
                    CapsuleBoxCase{"RoundEndNotBox", Capsule({1, 4}), 0, {0.95f, 2.45f}, false},
                    CapsuleBoxCase{"HorizontalLikeRotated", Capsule({4, 1}, CapsuleDirection::Horizontal), 0, {2.4f, 0}, true},
                    CapsuleBoxCase{"WideVerticalIsCircle", Capsule({2, 1}), 0, {0, 1.45f}, true}),
    [](const testing::TestParamInfo<CapsuleBoxCase>& p) { return std::string(p.param.name); });

struct PointCase {
    const char* name;
    ColliderShape shape;
    Pose pose;
    Vec2 inside, outside;
};

class PoseAppliesToShape : public testing::TestWithParam<PointCase> {};

TEST_P(PoseAppliesToShape, ScaleOffsetAndRotationPlaceTheShape) {
    const PointCase& c = GetParam();
    PhysicsWorld w;
    ColliderDesc d;
    d.shape = c.shape;
    const ColliderId id = w.CreateCollider(d, c.pose);
    EXPECT_TRUE(w.ContainsPoint(id, c.inside));
    EXPECT_FALSE(w.ContainsPoint(id, c.outside));
    // Picking agrees with the single-collider test.
    std::vector<ColliderId> hits;
    w.QueryPoint(c.inside, ~0u, hits);
    EXPECT_EQ(hits.size(), 1u);
    w.QueryPoint(c.outside, ~0u, hits);
    EXPECT_TRUE(hits.empty());
}

ColliderShape Box(Vec2 size, Vec2 offset = {}) {
    ColliderShape s;
    s.size = size;
    s.offset = offset;
    return s;
}
ColliderShape Circle(float r, Vec2 offset = {}) {
    ColliderShape s;
    s.kind = ShapeKind::Circle;
    s.radius = r;
    s.offset = offset;
    return s;
}

// Box 1x1 with offset (1, 0) under scale (2, 1): centre (2, 0), half sizes (1, 0.5).
INSTANTIATE_TEST_SUITE_P(
    Table, PoseAppliesToShape,
    testing::Values(PointCase{"ScaledOffset", Box({1, 1}, {1, 0}), At(0, 0, 0, {2, 1}), {2.95f, 0.45f}, {3.05f, 0}},
                    PointCase{"ScaledOffsetRotated", Box({1, 1}, {1, 0}), At(0, 0, 90, {2, 1}), {0.45f, 2.95f}, {0.55f, 2}},
                    PointCase{"MirroredOffset", Box({1, 1}, {1, 0}), At(0, 0, 0, {-1, 1}), {-1.4f, 0}, {0.6f, 0}},
                    PointCase{"Translated", Box({2, 1}), At(10, -5), {10.9f, -5.4f}, {11.1f, -5}},
                    PointCase{"CircleTakesLargerScale", Circle(0.5f), At(0, 0, 0, {1, 3}), {1.45f, 0}, {1.55f, 0}},
                    PointCase{"CircleOffsetRotated", Circle(0.5f, {0, 2}), At(1, 1, -90), {3.4f, 1}, {1, 3}},
                    PointCase{"CapsuleScaled", Capsule({1, 2}), At(0, 0, 0, {1, 2}), {0, 1.95f}, {0.45f, 1.9f}}),
    [](const testing::TestParamInfo<PointCase>& p) { return std::string(p.param.name); });

// A capsule mask that is stretched down at run time reaches the floor below it.
TEST(ReshapeAtRunTime, SizeAndOffsetChangesAreSeenByNextStep) {
    PhysicsWorld w;
    ColliderDesc mask;
    mask.shape = Capsule({1, 3.8f});
    mask.shape.offset = {0.2f, 0.9f};
    mask.userValue = 1;
    const ColliderId id = w.CreateCollider(mask, At(0, 0));   // reaches down to y = -1.0
    w.CreateCollider(BoxDesc({4, 0.2f}, 2), At(0, -1.5f));    // top at y = -1.4
    EXPECT_EQ(StepAndDescribe(w), Lines{});
    ColliderShape pushing = w.GetShape(id);
    pushing.offset.y = 0;
    pushing.size.y = 5.5f;   // reaches down to y = -2.75
    w.SetShape(id, pushing);
    EXPECT_EQ(StepAndDescribe(w), (Lines{"Begin 1-2"}));
    pushing.kind = ShapeKind::Circle;   // the kind can change too; radius 0.5 misses
    w.SetShape(id, pushing);
    EXPECT_EQ(StepAndDescribe(w), (Lines{"End 1-2"}));
    w.SetPose(id, At(0, 0, 0, {1, 2}));   // scale 2: radius 1 reaches y = -1
    EXPECT_EQ(StepAndDescribe(w), Lines{});
    w.SetPose(id, At(0, 0, 0, {1, 3}));   // scale 3: radius 1.5 reaches y = -1.5
    EXPECT_EQ(StepAndDescribe(w), (Lines{"Begin 1-2"}));
}


// The closed-form overlap tests against Box2D's general distance routine, over
// random placements of every pairing of shapes, away from the touching boundary
// where float rounding may go either way.
TEST(ClosedFormOverlap, AgreesWithGeneralDistanceRoutine) {
    using engine::physics::detail::ShapeGeometry;
    const ColliderShape shapes[] = {
        [] { ColliderShape s; s.size = {1.2f, 0.5f}; return s; }(),
        [] { ColliderShape s; s.kind = ShapeKind::Circle; s.radius = 0.4f; return s; }(),
        Capsule({0.5f, 1.4f}),
        Capsule({1.6f, 0.3f}, CapsuleDirection::Horizontal),
    };
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-1.5f, 1.5f), angle(-180, 180), scale(0.5f, 2.0f);
    int decided = 0, touching = 0;
    for (const ColliderShape& a : shapes) {
        for (const ColliderShape& b : shapes) {
            for (int i = 0; i < 400; ++i) {
                ShapeGeometry ga, gb;
                const bool rotated = i % 4 != 0;   // a quarter stay axis-aligned
                ASSERT_TRUE(engine::physics::detail::ComputeGeometry(
                    a, Pose{{pos(rng), pos(rng)}, rotated ? angle(rng) : 0.0f, {scale(rng), 1}}, ga));
                ASSERT_TRUE(engine::physics::detail::ComputeGeometry(
                    b, Pose{{pos(rng), pos(rng)}, rotated ? angle(rng) : 0.0f, {1, scale(rng)}}, gb));
                b2DistanceInput input;
                input.proxyA.Set(ga.vertices, ga.count, ga.radius);
                input.proxyB.Set(gb.vertices, gb.count, gb.radius);
                input.transformA = ga.xf;
                input.transformB = gb.xf;
                input.useRadii = true;
                b2SimplexCache cache{};
                b2DistanceOutput out;
                b2Distance(&out, &cache, &input);
                // The routine reports zero for any penetration; a gap is only trusted beyond rounding.
                if (out.distance > 0 && out.distance < 1e-3f) continue;
                b2SimplexCache fresh{};
                EXPECT_EQ(engine::physics::detail::Overlaps(ga, gb, fresh), out.distance == 0)
                    << "kinds " << int(a.kind) << "/" << int(b.kind) << " case " << i;
                ++decided;
                touching += out.distance == 0;
            }
        }
    }
    // Both outcomes must be well represented for the comparison to mean anything.
    EXPECT_GT(touching, decided / 5);
    EXPECT_LT(touching, decided * 4 / 5);
}

}  // namespace
