// Contact bookkeeping of PhysicsWorld: which pairs meet, begin/stay/end
// sequences, removal from the world, bodies, picking, and a cross-check of the
// tree broad phase against testing every pair.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "physics_test_util.h"

namespace {

using namespace physics_test;
using Lines = std::vector<std::string>;

// Static means no body at all: the test's helper returns a default BodyId for it, and a collider
// with that id belongs to no body.
enum class Kind { Static, Kinematic, Dynamic };

// One row of the table: how to build two overlapping colliders, and whether the world should
// report them as a pair. Geometry is the same in every row, so the expected result depends on
// kinds, triggers, layers and body sharing alone.
struct MeetCase {
    const char* name;
    Kind kindA, kindB;
    bool triggerA, triggerB;
    int layerA, layerB;
    bool blockLayers;   // the matrix keeps layerA and layerB apart
    // When set, B is attached to A's body and kindB is ignored.
    bool sameBody;
    bool meets;
};

class WhichPairsMeet : public testing::TestWithParam<MeetCase> {};

// Both boxes are 2 by 2, centred at (0, 0) and (1, 1), so they share the square from 0 to 1 on
// each axis. An allowed pair must give Begin on the first step and Stay on the second. A forbidden
// pair must give nothing on either, which also catches a pair that is merely reported one step
// late.
TEST_P(WhichPairsMeet, OverlappingPairBeginsOnlyWhenAllowed) {
    const MeetCase& c = GetParam();
    PhysicsWorld w;
    w.SetGravity({0, 0});   // dynamic bodies stay put
    if (c.blockLayers) {
        LayerMatrix m;
        m.Set(c.layerA, c.layerB, false);
        w.SetLayerMatrix(m);
    }
    // Builds a body of the wanted kind at the default position. Colliders are given world poses
    // when created, so these bodies need no placing.
    auto body = [&](Kind k) {
        if (k == Kind::Static) return BodyId{};
        BodyDesc d;
        d.type = k == Kind::Dynamic ? BodyType::Dynamic : BodyType::Kinematic;
        return w.CreateBody(d);
    };
    const BodyId bodyA = body(c.kindA);
    const BodyId bodyB = c.sameBody ? bodyA : body(c.kindB);
    ColliderDesc a = BoxDesc({2, 2}, 1, c.layerA, bodyA);
    a.trigger = c.triggerA;
    ColliderDesc b = BoxDesc({2, 2}, 2, c.layerB, bodyB);
    b.trigger = c.triggerB;
    // These must be hard assertions: if a collider were refused, the rows that expect no contact
    // would pass without testing anything.
    ASSERT_TRUE(w.CreateCollider(a, At(0, 0)).IsValid());
    ASSERT_TRUE(w.CreateCollider(b, At(1, 1)).IsValid());

    EXPECT_EQ(StepAndDescribe(w), c.meets ? Lines{"Begin 1-2"} : Lines{});
    EXPECT_EQ(StepAndDescribe(w), c.meets ? Lines{"Stay 1-2"} : Lines{});
}

// The last argument turns each row's name into the test's suffix, so names must be unique and made
// of letters and digits, as GoogleTest requires. SameLayerBlocked uses 31 because it is the
// highest layer the world accepts, and it checks a layer blocked against itself.
INSTANTIATE_TEST_SUITE_P(
    Table, WhichPairsMeet,
    testing::Values(MeetCase{"StaticStatic", Kind::Static, Kind::Static, false, false, 0, 0, false, false, true},
                    MeetCase{"KinematicStatic", Kind::Kinematic, Kind::Static, false, false, 0, 0, false, false, true},
                    MeetCase{"KinematicKinematic", Kind::Kinematic, Kind::Kinematic, true, false, 12, 17, false, false, true},
                    MeetCase{"DynamicStatic", Kind::Dynamic, Kind::Static, false, false, 0, 0, false, false, true},
                    MeetCase{"TriggerTrigger", Kind::Static, Kind::Static, true, true, 0, 0, false, false, true},
                    MeetCase{"TriggerKinematic", Kind::Kinematic, Kind::Static, true, false, 0, 0, false, false, true},
                    MeetCase{"LayersBlocked", Kind::Kinematic, Kind::Static, true, true, 12, 10, true, false, false},
                    MeetCase{"SameLayerBlocked", Kind::Static, Kind::Static, false, false, 31, 31, true, false, false},
                    MeetCase{"OtherPairBlockedOnly", Kind::Static, Kind::Static, false, false, 12, 10, false, false, true},
                    MeetCase{"SameBodyNeverMeets", Kind::Dynamic, Kind::Dynamic, true, true, 0, 0, false, true, false}),
    [](const testing::TestParamInfo<MeetCase>& p) { return std::string(p.param.name); });

class ContactSequence : public testing::Test {
protected:
    ContactSequence() {
        mover = w.CreateCollider(BoxDesc({1, 1}, 1), At(0, 0));
        floor = w.CreateCollider(BoxDesc({1, 1}, 2), At(0.5f, 0));
        other = w.CreateCollider(BoxDesc({1, 1}, 3), At(-0.5f, 0));
    }
    PhysicsWorld w;
    ColliderId mover, floor, other;
};

// Walks one scene through all three phases. Describe sorts lines only inside a phase, so the
// expected lists also pin the order of phases within a step: End, then Begin, then Stay. An ended
// pair is reported once and is absent from the next step.
TEST_F(ContactSequence, BeginStayEndFollowPoseChanges) {
    // 2 and 3 only share the edge x = 0: touching counts as overlap.
    EXPECT_EQ(StepAndDescribe(w), (Lines{"Begin 1-2", "Begin 1-3", "Begin 2-3"}));
    EXPECT_EQ(StepAndDescribe(w), (Lines{"Stay 1-2", "Stay 1-3", "Stay 2-3"}));
    // The mover now covers 0.7 to 1.7: a gap of 0.7 to collider 3, which ends at 0, and an overlap
    // of 0.3 with collider 2, which ends at 1.
    w.SetPose(mover, At(1.2f, 0));   // away from 3, still over 2
    EXPECT_EQ(StepAndDescribe(w), (Lines{"End 1-3", "Stay 1-2", "Stay 2-3"}));
    w.SetPose(mover, At(5, 0));
    EXPECT_EQ(StepAndDescribe(w), (Lines{"End 1-2", "Stay 2-3"}));
    // The floor now covers y from 0.4 to 1.4 and the mover reaches up to 0.5, so they meet again
    // with an overlap of 0.1, while collider 3 is left behind.
    w.SetPose(floor, At(5, 0.9f));   // a static collider moved by hand is seen too
    EXPECT_EQ(StepAndDescribe(w), (Lines{"End 2-3", "Begin 1-2"}));
    EXPECT_EQ(w.TouchingPairCount(), 1u);
}

// Disabling must end the collider's contacts exactly once, and enabling must report Begin rather
// than resume with Stay, although no pose changed in between.
TEST_F(ContactSequence, DisableEndsAndReenableBeginsAfresh) {
    w.Step(0.1f);
    w.SetEnabled(mover, false);
    EXPECT_EQ(StepAndDescribe(w), (Lines{"End 1-2", "End 1-3", "Stay 2-3"}));
    EXPECT_EQ(StepAndDescribe(w), (Lines{"Stay 2-3"}));
    w.SetEnabled(mover, true);
    EXPECT_EQ(StepAndDescribe(w), (Lines{"Begin 1-2", "Begin 1-3", "Stay 2-3"}));
    // Off and on again between two steps still ends and begins, End first.
    w.SetEnabled(mover, false);
    w.SetEnabled(mover, true);
    // A pair can appear twice in one step here. With End first, a listener that sets a flag on
    // Begin and clears it on End finishes with the flag set, which matches the boxes still
    // touching.
    EXPECT_EQ(StepAndDescribe(w), (Lines{"End 1-2", "End 1-3", "Begin 1-2", "Begin 1-3", "Stay 2-3"}));
}

// End events for a destroyed collider are delivered by the next step, so its old id must stay
// distinguishable until then. The test follows the slot through three stages: destroyed but still
// held back, reported as gone, and reused under another generation.
TEST_F(ContactSequence, DestroyEndsWithGoneSideAndIdStaysUnambiguous) {
    w.Step(0.1f);
    ASSERT_TRUE(w.DestroyCollider(floor));
    EXPECT_FALSE(w.IsValid(floor));
    EXPECT_FALSE(w.SetPose(floor, At(0, 0)));
    // A collider made before the step must not take the destroyed slot.
    const ColliderId fresh = w.CreateCollider(BoxDesc({1, 1}, 4), At(0, 0));
    // If the new collider took this index before the step, the pending End events and the new
    // Begin events would refer to the same slot.
    EXPECT_NE(fresh.index, floor.index);
    w.Step(0.1f);
    // Collider 2 is side b against 1 but side a against 3, so the gone mark lands on different
    // sides. The fresh box sits where the mover is and therefore meets both 1 and 3.
    ASSERT_EQ(Describe(w), (Lines{"End 1-2 b-gone", "End 2-3 a-gone", "Begin 1-4", "Begin 3-4", "Stay 1-3"}));
    for (const ContactEvent& e : w.Events()) {   // the gone side carries the id the caller knew
        if (e.aDestroyed) { EXPECT_EQ(e.a, floor); }
        if (e.bDestroyed) { EXPECT_EQ(e.b, floor); }
    }
    // After the step the slot may be reused, under a new generation.
    const ColliderId reused = w.CreateCollider(BoxDesc({1, 1}, 5), At(40, 0));
    // The index is shared but the ids compare unequal, which is why a stored id must be compared
    // or validated as a whole and not by its index.
    EXPECT_EQ(reused.index, floor.index);
    EXPECT_FALSE(reused == floor);
    EXPECT_FALSE(w.IsValid(floor));
    EXPECT_EQ(StepAndDescribe(w), (Lines{"Stay 1-3", "Stay 1-4", "Stay 3-4"}));
}

// A NaN position acts like disabling: contacts end once, the id stays usable, and a later finite
// pose starts them again with Begin.
TEST_F(ContactSequence, NonFinitePoseTakesColliderOutUntilFixed) {
    w.Step(0.1f);
    w.SetPose(mover, At(std::nanf(""), 0));
    EXPECT_EQ(StepAndDescribe(w), (Lines{"End 1-2", "End 1-3", "Stay 2-3"}));
    w.SetPose(mover, At(0, 0));
    EXPECT_EQ(StepAndDescribe(w), (Lines{"Begin 1-2", "Begin 1-3", "Stay 2-3"}));
}

TEST_F(ContactSequence, LayerChangesEndAndBeginContacts) {
    w.Step(0.1f);
    LayerMatrix m;
    // The mover, which is the first side of its pairs, goes to layer 5 while the others stay on 0.
    // The call names the layers the other way round, so blocking must not depend on argument
    // order.
    m.Set(0, 5, false);
    w.SetLayerMatrix(m);
    w.SetLayer(mover, 5);
    EXPECT_EQ(StepAndDescribe(w), (Lines{"End 1-2", "End 1-3", "Stay 2-3"}));
    // A default matrix lets every pair of layers meet. The mover is still on layer 5, so the new
    // Begins come from the matrix change alone.
    w.SetLayerMatrix(LayerMatrix{});
    EXPECT_EQ(StepAndDescribe(w), (Lines{"Begin 1-2", "Begin 1-3", "Stay 2-3"}));
    // Moving a resting collider to a blocked layer and back, without touching its pose.
    w.SetLayerMatrix(m);
    EXPECT_EQ(StepAndDescribe(w), (Lines{"End 1-2", "End 1-3", "Stay 2-3"}));
    w.SetLayer(mover, 0);
    EXPECT_EQ(StepAndDescribe(w), (Lines{"Begin 1-2", "Begin 1-3", "Stay 2-3"}));
}

// Colliders 1 and 2 overlap each other but share a body, so the pair 1-2 is absent throughout.
// Taking the body out of simulation ends its contacts, freezes it despite default gravity, and
// hides its colliders from point queries. Putting it back gives Begin again.
TEST(PhysicsBodies, NotSimulatedBodyNeitherMovesNorTouches) {
    PhysicsWorld w;
    const BodyId body = w.CreateBody({BodyType::Dynamic, {0, 0}, {1, 0}, 1, true});
    w.CreateCollider(BoxDesc({1, 1}, 1, 0, body), At(0, 0));
    w.CreateCollider(BoxDesc({1, 1}, 2, 0, body), At(0, 0.5f));
    w.CreateCollider(BoxDesc({4, 4}, 3), At(0, 0));
    EXPECT_EQ(StepAndDescribe(w), (Lines{"Begin 1-3", "Begin 2-3"}));
    w.SetSimulated(body, false);
    const Vec2 before = w.BodyPosition(body);
    EXPECT_EQ(StepAndDescribe(w), (Lines{"End 1-3", "End 2-3"}));
    EXPECT_EQ(w.BodyPosition(body), before);
    std::vector<ColliderId> hits;
    w.QueryPoint({0, 0}, ~0u, hits);
    // Boxes 1 and 2 also cover the origin, so a single hit shows that queries skip colliders of a
    // body that is not simulated.
    EXPECT_EQ(hits.size(), 1u);   // only the static one
    w.SetSimulated(body, true);
    EXPECT_EQ(StepAndDescribe(w), (Lines{"Begin 1-3", "Begin 2-3"}));
}

TEST(PhysicsBodies, DynamicBodyFallsOntoStaticFloorAndStopsWhenMadeKinematic) {
    PhysicsWorld w;
    const BodyId body = w.CreateBody({BodyType::Dynamic, {0, 3}, {}, 1, true});
    const ColliderId feet = w.CreateCollider(BoxDesc({0.5f, 0.2f}, 1, 0, body), At(0, 2.1f));   // 0.9 below
    w.CreateCollider(BoxDesc({10, 0.2f}, 2, 10), At(0, 0));
    int steps = 0;
    // The event list is empty before the first step, so the loop starts, and it stops on the first
    // step that reports anything. The cap of 120 keeps a missed floor from looping forever; the
    // assertion after it then fails.
    while (w.Events().empty() && steps < 120) {
        w.Step(1.0f / 60);
        ++steps;
    }
    ASSERT_EQ(Describe(w), (Lines{"Begin 1-2"}));
    // The collider rides with the body: its pose moved exactly as far.
    EXPECT_NEAR(w.GetPose(feet).position.y - 2.1f, w.BodyPosition(body).y - 3, 1e-5f);
    // Semi-implicit Euler: after n steps y = 3 - g dt^2 n(n+1)/2 (falls ~2 units here).
    const float dt = 1.0f / 60;
    EXPECT_NEAR(w.BodyPosition(body).y, 3 - 9.81f * dt * dt * steps * (steps + 1) / 2, 1e-3f);
    EXPECT_NEAR(w.GetPose(feet).position.y, 0.2f, 0.15f);

    // A kinematic body is not pulled by gravity, but the speed gained in the fall has to be
    // cleared separately for the body to rest. The pair carries on with Stay, so changing the type
    // does not restart the contact.
    w.SetBodyType(body, BodyType::Kinematic);
    w.SetVelocity(body, {0, 0});
    const Vec2 landed = w.BodyPosition(body);
    EXPECT_EQ(StepAndDescribe(w), (Lines{"Stay 1-2"}));
    EXPECT_EQ(w.BodyPosition(body), landed);
}

// The body starts out of simulation, so its overlapping collider reports nothing. Destroying the
// body does not destroy the collider: it loses its body, keeps its pose, and takes part as a
// static one from the next step.
TEST(PhysicsBodies, DestroyedBodyLeavesStaticCollidersBehind) {
    PhysicsWorld w;
    const BodyId body = w.CreateBody({BodyType::Dynamic, {0, 0}, {}, 1, false});
    const ColliderId c = w.CreateCollider(BoxDesc({1, 1}, 1, 0, body), At(0, 0));
    w.CreateCollider(BoxDesc({1, 1}, 2), At(0.5f, 0));
    EXPECT_EQ(StepAndDescribe(w), Lines{});
    ASSERT_TRUE(w.DestroyBody(body));
    EXPECT_FALSE(w.IsValid(body));
    EXPECT_FALSE(w.Body(c).IsValid());
    EXPECT_EQ(StepAndDescribe(w), (Lines{"Begin 1-2"}));
    EXPECT_EQ(w.GetPose(c).position, (Vec2{0, 0}));
    // A stale body id is refused everywhere.
    EXPECT_FALSE(w.SetBody(c, body));
    EXPECT_FALSE(w.CreateCollider(BoxDesc({1, 1}, 3, 0, body), At(0, 0)).IsValid());
}

// All four colliders overlap near the origin, so mask bits, the enabled flag and position decide
// who is hit. Triggers can be picked like solid colliders, and the expected lists are in creation
// order.
TEST(PhysicsPicking, PointQueryHonoursMaskEnabledAndFreshPoses) {
    PhysicsWorld w;
    const ColliderId doll = w.CreateCollider(BoxDesc({2, 2}, 1, 12), At(0, 0));
    ColliderDesc trigger = BoxDesc({2, 2}, 2, 17);
    trigger.trigger = true;
    const ColliderId prop = w.CreateCollider(trigger, At(0.5f, 0));
    const ColliderId background = w.CreateCollider(BoxDesc({100, 100}, 3, 21), At(0, 0));
    const ColliderId off = w.CreateCollider(BoxDesc({2, 2}, 4, 12), At(0, 0));
    w.SetEnabled(off, false);
    w.Step(0.1f);

    std::vector<ColliderId> hits;
    hits.reserve(8);
    const ColliderId* storage = hits.data();
    // Bit n of the mask selects layer n, so this lets in the doll on 12 and the prop on 17 but not
    // the background on 21.
    const uint32_t dollsAndProps = (1u << 12) | (1u << 17);
    w.QueryPoint({0.9f, 0}, dollsAndProps, hits);
    EXPECT_EQ(hits, (std::vector<ColliderId>{doll, prop}));
    EXPECT_EQ(hits.data(), storage);   // filled in place
    w.QueryPoint({0.9f, 0}, ~0u, hits);
    EXPECT_EQ(hits, (std::vector<ColliderId>{doll, prop, background}));
    w.QueryPoint({1.0f, 1.0f}, 1u << 12, hits);   // the corner counts
    EXPECT_EQ(hits, (std::vector<ColliderId>{doll}));
    // The output vector still holds the doll from the previous query, so the empty result shows
    // that each query replaces old contents. The prop covers x from -0.5 to 1.5 and misses this
    // point.
    w.QueryPoint({-0.9f, 0}, 1u << 17, hits);
    EXPECT_TRUE(hits.empty());

    // The prop now covers -1.5 to 0.5. Queries must see a pose as soon as it is set, without
    // waiting for a step.
    w.SetPose(prop, At(-0.5f, 0));   // not stepped yet
    w.QueryPoint({-0.9f, 0}, 1u << 17, hits);
    EXPECT_EQ(hits, (std::vector<ColliderId>{prop}));
    EXPECT_FALSE(w.ContainsPoint(off, {0, 0}));
    EXPECT_TRUE(w.ContainsPoint(prop, {-1.4f, 0}));
}

// The tree must find exactly the contacts that testing every pair finds, whether
// most colliders move each step or only a few (the step visits changed pairs differently).
class PhysicsBroadPhase : public testing::TestWithParam<size_t> {};

// Drives three worlds with identical calls. Tree against all pairs checks that no contact is
// missed or invented; tree against a second tree checks that event order is repeatable. Moving
// every 2nd of 150 colliders shifts 75 per step, and every 37th shifts five: 0, 37, 74, 111 and
// 148.
TEST_P(PhysicsBroadPhase, TreeMatchesAllPairsOnRandomMovingScene) {
    const size_t moveEvery = GetParam();
    PhysicsWorld tree(BroadPhase::Tree);
    PhysicsWorld brute(BroadPhase::AllPairs);
    PhysicsWorld again(BroadPhase::Tree);   // same calls must give the same event order
    // The seed is fixed so runs repeat, but the standard leaves the distributions' exact output to
    // the library. The checks therefore compare worlds with each other and not with recorded
    // values.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-8, 8), size(0.2f, 2.0f), angle(0, 360), step(-0.3f, 0.3f);
    std::vector<ColliderId> ids;
    std::vector<Pose> poses;
    for (int i = 0; i < 150; ++i) {
        ColliderDesc d;
        // Shape, direction and layer cycle with periods 3, 2 and 4, so their combinations repeat
        // after 12 colliders and 150 colliders cover each one many times.
        d.shape.kind = static_cast<ShapeKind>(i % 3);
        d.shape.size = {size(rng), size(rng)};
        d.shape.radius = size(rng) / 2;
        d.shape.offset = {step(rng), step(rng)};
        d.shape.direction = i % 2 ? CapsuleDirection::Vertical : CapsuleDirection::Horizontal;
        d.layer = i % 4;
        d.userValue = static_cast<uint64_t>(i);
        poses.push_back(At(pos(rng), pos(rng), angle(rng), {size(rng), size(rng)}));
        ids.push_back(tree.CreateCollider(d, poses.back()));
        // One id list is used for all the worlds below, which works only while they hand out equal
        // ids for equal calls.
        ASSERT_EQ(brute.CreateCollider(d, poses.back()), ids.back());
        again.CreateCollider(d, poses.back());
    }
    LayerMatrix m;
    m.Set(1, 2, false);
    for (PhysicsWorld* w : {&tree, &brute, &again}) w->SetLayerMatrix(m);
    size_t seen = 0;
    for (int s = 0; s < 40; ++s) {
        for (size_t i = 0; i < ids.size(); i += moveEvery) {
            poses[i].position += Vec2{step(rng), step(rng)};
            poses[i].rotationDegrees += step(rng) * 30;
            for (PhysicsWorld* w : {&tree, &brute, &again}) w->SetPose(ids[i], poses[i]);
        }
        for (PhysicsWorld* w : {&tree, &brute, &again}) {
            // Collider 8 starts on layer 0, since 8 % 4 is 0. Each of these changes is made to all
            // the worlds before the step, so filtering, disabling and destruction are compared
            // too. Colliders 3 and 5 are in neither mover set, so no pose is pushed to them after
            // they are switched off or destroyed.
            if (s == 10) w->SetLayer(ids[8], 1);   // now misses layer 2
            if (s == 20) w->SetEnabled(ids[3], false);
            if (s == 25) w->SetLayerMatrix(LayerMatrix{});   // every layer meets again
            if (s == 30) w->DestroyCollider(ids[5]);
            w->Step(0.02f);
        }
        ASSERT_EQ(Describe(tree, true), Describe(again, true)) << "step " << s;
        // Same set of events per phase (creation order may differ between the two).
        auto sorted = [](const PhysicsWorld& w) {
            // Sorting the whole list cannot confuse phases because each line starts with its
            // phase. Repeated lines are kept, so a pair reported twice by one world would show as
            // a difference.
            Lines l = Describe(w);
            std::sort(l.begin(), l.end());
            return l;
        };
        ASSERT_EQ(sorted(tree), sorted(brute)) << "step " << s;
        seen += tree.Events().size();
    }
    // Without this, two worlds that both found nothing would agree and pass. 500 events over 40
    // steps is an average of 12.5 per step.
    EXPECT_GT(seen, 500u);   // the scene really has contacts
}

INSTANTIATE_TEST_SUITE_P(Movers, PhysicsBroadPhase, testing::Values(size_t{2}, size_t{37}),
                         [](const testing::TestParamInfo<size_t>& p) {
                             return p.param == 2 ? std::string("HalfMove") : std::string("FewMove");
                         });

// A resting pair is left alone by a step, so every way its state can change
// without a collider moving under a body must still be seen.
struct RestingCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture; all they need comes
    // through the two parameters.
    void (*change)(PhysicsWorld& w, ColliderId box);
    Lines next;   // the step after the change
};

class RestingPair : public testing::TestWithParam<RestingCase> {};

// The box reaches down to -0.5 and the floor up to -0.4, so they overlap by 0.1. Several quiet
// steps come first, so that the change hits a pair that has been resting and not one that just
// began. The touching count must agree with the events: 1 if the pair stays, 0 if it ended.
TEST_P(RestingPair, EndsWhenOneSideChangesWithoutMoving) {
    PhysicsWorld w;
    const ColliderId box = w.CreateCollider(BoxDesc({1, 1}, 1), At(0, 0));
    w.CreateCollider(BoxDesc({4, 1}, 2), At(0, -0.9f));   // a floor under it
    w.CreateCollider(BoxDesc({1, 1}, 3), At(30, 0));      // far away, never met
    ASSERT_EQ(StepAndDescribe(w), Lines{"Begin 1-2"});
    for (int i = 0; i < 3; ++i) ASSERT_EQ(StepAndDescribe(w), Lines{"Stay 1-2"});
    GetParam().change(w, box);
    EXPECT_EQ(StepAndDescribe(w), GetParam().next);
    EXPECT_EQ(w.TouchingPairCount(), GetParam().next == Lines{"Stay 1-2"} ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RestingPair,
    testing::Values(
        RestingCase{"Disabled", [](PhysicsWorld& w, ColliderId c) { w.SetEnabled(c, false); }, {"End 1-2"}},
        RestingCase{"MovedAwayByHand", [](PhysicsWorld& w, ColliderId c) { w.SetPose(c, At(0, 5)); }, {"End 1-2"}},
        RestingCase{"ShrunkInPlace",
                    [](PhysicsWorld& w, ColliderId c) {
                        ColliderShape s = w.GetShape(c);
                        s.size = {1, 0.2f};   // now ends 0.3 above the floor
                        w.SetShape(c, s);
                    },
                    {"End 1-2"}},
        RestingCase{"OffsetAway",
                    [](PhysicsWorld& w, ColliderId c) {
                        ColliderShape s = w.GetShape(c);
                        // The pose is untouched, but the box now covers y from 1.5 to 2.5, well
                        // above the floor.
                        s.offset = {0, 2};
                        w.SetShape(c, s);
                    },
                    {"End 1-2"}},
        RestingCase{"Destroyed", [](PhysicsWorld& w, ColliderId c) { w.DestroyCollider(c); }, {"End 1-2 a-gone"}},
        RestingCase{"LayerBlocked",
                    [](PhysicsWorld& w, ColliderId c) {
                        LayerMatrix m;
                        m.Set(0, 4, false);
                        w.SetLayerMatrix(m);
                        w.SetLayer(c, 4);
                    },
                    {"End 1-2"}},
        RestingCase{"BodyTakenOutOfSimulation",
                    [](PhysicsWorld& w, ColliderId c) {
                        // A kinematic body still meets a static floor, so attaching the box is not
                        // what ends the contact; switching the body's simulation off is.
                        const BodyId body = w.CreateBody({BodyType::Kinematic, {}, {}, 0, true});
                        w.SetBody(c, body);
                        w.SetSimulated(body, false);
                    },
                    {"End 1-2"}},
        RestingCase{"MovedAwayAndBackBeforeTheStep",
                    [](PhysicsWorld& w, ColliderId c) {
                        // Only the pose in force at the step counts, so this round trip leaves the
                        // contact unbroken. Switching a collider off and on between steps is
                        // different: that does end and begin the contact.
                        w.SetPose(c, At(0, 5));
                        w.SetPose(c, At(0, 0));
                    },
                    {"Stay 1-2"}},
        RestingCase{"SamePosePushedAgain", [](PhysicsWorld& w, ColliderId c) { w.SetPose(c, At(0, 0)); }, {"Stay 1-2"}}),
    [](const testing::TestParamInfo<RestingCase>& p) { return std::string(p.param.name); });

// Stay is reported when at least one side of the pair asks for it, and asking is on by default.
// Begin and End ignore the setting. The pair stays tracked while silent, so turning the flag on
// later yields Stay and not a new Begin.
TEST(StayEvents, OnlyPairsWithAColliderAskingReportStay) {
    PhysicsWorld w;
    ColliderDesc quiet = BoxDesc({1, 1}, 1);
    quiet.stayEvents = false;
    const ColliderId a = w.CreateCollider(quiet, At(0, 0));
    // The same description is reused, so the second collider is quiet as well.
    quiet.userValue = 2;
    const ColliderId b = w.CreateCollider(quiet, At(0.5f, 0));
    const ColliderId c = w.CreateCollider(BoxDesc({1, 1}, 3), At(-0.5f, 0));   // asks; meets 2 at an edge
    EXPECT_EQ(StepAndDescribe(w), (Lines{"Begin 1-2", "Begin 1-3", "Begin 2-3"}));
    EXPECT_EQ(StepAndDescribe(w), (Lines{"Stay 1-3", "Stay 2-3"}));   // 1-2: nobody asks
    w.SetStayEvents(c, false);
    EXPECT_EQ(StepAndDescribe(w), Lines{});
    w.SetStayEvents(a, true);   // 1-2 and 1-3 stay again, in the order they were found
    w.Step(1.0f / 60);
    // The raw form skips sorting, so this checks the world's own order and not one produced by the
    // helper.
    EXPECT_EQ(Describe(w, true), (Lines{"Stay 1-2", "Stay 1-3"}));
    // Begin and End reach a pair nobody asks Stay of.
    w.SetPose(b, At(5, 0));
    EXPECT_EQ(StepAndDescribe(w), (Lines{"End 1-2", "End 2-3", "Stay 1-3"}));
    EXPECT_FALSE(w.StayEvents(b));
    EXPECT_TRUE(w.StayEvents(a));
}

// Bad arguments are answered with an invalid id or false and leave the world as it was. Layers run
// from 0 to 31, one for each bit of the 32-bit query mask, so 32, 40 and -1 are refused.
TEST(PhysicsIds, BadInputIsRefused) {
    PhysicsWorld w;
    EXPECT_FALSE(w.CreateCollider(BoxDesc({1, 1}, 1, 32), At(0, 0)).IsValid());
    EXPECT_FALSE(w.CreateCollider(BoxDesc({1, 1}, 1, -1), At(0, 0)).IsValid());
    const ColliderId c = w.CreateCollider(BoxDesc({1, 1}, 1), At(0, 0));
    EXPECT_FALSE(w.SetLayer(c, 40));
    EXPECT_EQ(w.Layer(c), 0);
    EXPECT_FALSE(w.SetPose(ColliderId{}, At(0, 0)));
    EXPECT_FALSE(w.SetVelocity(BodyId{}, {1, 1}));
    // A NaN or negative time step must be tolerated. One collider alone has nothing to meet, so no
    // events may appear.
    w.Step(std::nanf(""));   // moves nothing, still fine
    w.Step(-1);
    EXPECT_TRUE(w.Events().empty());
}

}  // namespace
