// Collider and body components in a running world: which pairs meet, begin/stay/end
// as objects are dragged, switched off and on, deactivated and destroyed, bodies
// falling, reshaping, picking, and colliders named in scene data.

#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/body2d.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_system.h"
#include "tests/support/alloc_counter.h"
#include "tests/support/test_dir.h"

namespace {

using namespace engine;
using Lines = std::vector<std::string>;

Lines& Journal() {
    static Lines j;
    return j;
}

// Writes "Self<Other:Phase" for every contact call its object receives.
class Probe : public Component {
    ENGINE_COMPONENT(Probe)
public:
    void OnContactBegin(Collider& other) override { Note(other, "Begin"); }
    void OnContactStay(Collider& other) override { Note(other, "Stay"); }
    void OnContactEnd(Collider& other) override { Note(other, "End"); }

private:
    void Note(Collider& other, const char* phase) {
        Journal().push_back(object().name() + "<" + other.object().name() + ":" + phase);
    }
};

// Hears only contact begins; its default Stay and End are skipped after their first call.
class BeginsOnly : public Component {
    ENGINE_COMPONENT(BeginsOnly)
public:
    void OnContactBegin(Collider& other) override {
        Journal().push_back(object().name() + "<" + other.object().name() + ":BeginOnly");
    }
};

// Switches a collider off when its own object's contact begins.
class SwitchOffOnBegin : public Component {
    ENGINE_COMPONENT(SwitchOffOnBegin)
public:
    Collider* target = nullptr;
    void OnContactBegin(Collider&) override {
        if (target != nullptr) target->SetEnabled(false);
    }
};

// Which side of a pair is told first follows the world's slot order; some checks
// only care about the set.
Lines Sorted(Lines l) {
    std::sort(l.begin(), l.end());
    return l;
}

// Into a folder of this test's own, kept until the program ends (the scenes load it later).
std::string WriteTemp(const std::string& name, const std::string& text) {
    static std::vector<std::unique_ptr<test_support::TestDir>> dirs;
    dirs.push_back(std::make_unique<test_support::TestDir>());
    const std::string path = (*dirs.back() / name).string();
    std::ofstream(path) << text;
    return path;
}

class PhysicsScene : public testing::Test {
protected:
    PhysicsScene() {
        world.AddSystem(&physics);
        physics.SetGravity({0, 0});
        Journal().clear();
    }
    ~PhysicsScene() override { world.RemoveSystem(&physics); }

    SceneObject* Object(const char* name, Vec2 at, int layer = 0, SceneObject* parent = nullptr, bool probe = true) {
        SceneObject* o = world.CreateObject(name, parent);
        o->SetLayer(layer);
        o->SetPosition({at.x, at.y, 0});
        if (probe) o->AddComponent<Probe>();
        return o;
    }
    BoxCollider* Box(const char* name, Vec2 at, Vec2 size = {1, 1}, int layer = 0, SceneObject* parent = nullptr,
                     bool probe = true) {
        auto* c = Object(name, at, layer, parent, probe)->AddComponent<BoxCollider>();
        c->size = size;
        return c;
    }
    Body* AddBody(SceneObject* o, Body::BodyType type) {
        auto* b = o->AddComponent<Body>();
        b->SetBodyType(type);
        return b;
    }
    // One frame with exactly one physics step; the journal of that frame.
    Lines Step() {
        Journal().clear();
        world.Step(world.time().fixedDeltaTime);
        return Taken();
    }
    static Lines Taken() {
        Lines l = Journal();
        Journal().clear();
        return l;
    }

    PhysicsSystem physics;  // declared first: outlives the world
    World world;
};

// ----- which pairs meet -----

struct MeetCase {
    const char* name;
    int bodyA, bodyB;  // -1 none (static), else a Body::BodyType
    bool triggerA, triggerB;
    int layerA, layerB;
    const char* ignoredPairs;  // the project file's ignoredLayerPairs
    bool meets;
};

class PairsMeet : public PhysicsScene, public testing::WithParamInterface<MeetCase> {};

TEST_P(PairsMeet, OverlappingPairBeginsThenStaysOnlyWhenAllowed) {
    const MeetCase& c = GetParam();
    const std::string file =
        WriteTemp(std::string("physics_") + c.name + ".yaml",
                  std::string("gravity: [0, 0]\nignoredLayerPairs: ") + c.ignoredPairs + "\n");
    ASSERT_FALSE(physics.LoadSettings(file).has_value());
    BoxCollider* a = Box("A", {0, 0}, {2, 2}, c.layerA);
    BoxCollider* b = Box("B", {1, 1}, {2, 2}, c.layerB);
    a->isTrigger = c.triggerA;
    b->isTrigger = c.triggerB;
    if (c.bodyA >= 0) AddBody(&a->object(), static_cast<Body::BodyType>(c.bodyA));
    if (c.bodyB >= 0) AddBody(&b->object(), static_cast<Body::BodyType>(c.bodyB));
    EXPECT_EQ(Step(), c.meets ? (Lines{"A<B:Begin", "B<A:Begin"}) : Lines{});
    EXPECT_EQ(Step(), c.meets ? (Lines{"A<B:Stay", "B<A:Stay"}) : Lines{});
}

constexpr int kStatic = -1;
constexpr int kKinematic = static_cast<int>(Body::BodyType::Kinematic);
constexpr int kDynamic = static_cast<int>(Body::BodyType::Dynamic);

INSTANTIATE_TEST_SUITE_P(
    Table, PairsMeet,
    testing::Values(MeetCase{"KinematicStatic", kKinematic, kStatic, false, false, 12, 10, "[]", true},
                    MeetCase{"TriggerTrigger", kStatic, kStatic, true, true, 17, 8, "[]", true},
                    MeetCase{"DynamicKinematic", kDynamic, kKinematic, true, false, 17, 15, "[]", true},
                    MeetCase{"IgnoredLayerPair", kKinematic, kStatic, true, true, 12, 10, "[[10, 12]]", false},
                    MeetCase{"OtherPairIgnoredOnly", kKinematic, kStatic, true, true, 12, 10, "[[9, 12]]", true}),
    [](const testing::TestParamInfo<MeetCase>& p) { return std::string(p.param.name); });

// ----- contact sequences -----

// A doll: its own collider, and a foot child with its own collider, each with a probe.
class DollOnFloor : public PhysicsScene {
protected:
    DollOnFloor() {
        doll = Box("Doll", {0, 3}, {1, 1.6f}, 12);   // 2.2 .. 3.8: clear of the floor
        foot = Box("Foot", {0, 2.1f}, {0.4f, 0.2f}, 12, &doll->object());
        body = AddBody(&doll->object(), Body::BodyType::Kinematic);
        floor = Box("Floor", {0, 2}, {10, 0.2f}, 10);   // 1.9 .. 2.1; the foot 2.0 .. 2.2 touches it
    }
    // Low enough for the doll's own collider to reach the floor, the foot still on it.
    static constexpr Vec3 kLow{0, 2.85f, 0};
    BoxCollider* doll = nullptr;
    BoxCollider* foot = nullptr;
    BoxCollider* floor = nullptr;
    Body* body = nullptr;
};

TEST_F(DollOnFloor, EachColliderSensesForItsOwnObjectOnly) {
    // Doll and foot share one body: they never meet. Only the foot reaches the floor.
    EXPECT_EQ(Step(), (Lines{"Foot<Floor:Begin", "Floor<Foot:Begin"}));
    doll->object().SetPosition(kLow);   // dragged: now the doll's own collider too
    EXPECT_EQ(Step(), (Lines{"Doll<Floor:Begin", "Floor<Doll:Begin", "Foot<Floor:Stay", "Floor<Foot:Stay"}));
    doll->object().SetPosition({0, 8, 0});
    EXPECT_EQ(Step(), (Lines{"Doll<Floor:End", "Floor<Doll:End", "Foot<Floor:End", "Floor<Foot:End"}));
    EXPECT_EQ(Step(), Lines{});
}

TEST_F(PhysicsScene, ComponentsWithoutAHandlerAreSkippedAndLaterListenersStillHear) {
    // The floor's components keep the default handlers; the crate's first hears only begins.
    BoxCollider* floor = Box("Floor", {0, 0}, {10, 1}, 10, nullptr, false);
    BoxCollider* crate = Box("Crate", {0, 0.5f}, {1, 1}, 12, nullptr, false);
    crate->object().AddComponent<BeginsOnly>();
    EXPECT_EQ(Step(), Lines{"Crate<Floor:BeginOnly"});
    EXPECT_EQ(Step(), Lines{});
    EXPECT_EQ(Step(), Lines{});
    // A listener added later hears from the next step on, on either side.
    crate->object().AddComponent<Probe>();
    floor->object().AddComponent<Probe>();
    EXPECT_EQ(Step(), (Lines{"Floor<Crate:Stay", "Crate<Floor:Stay"}));
    crate->object().SetPosition({0, 5, 0});
    EXPECT_EQ(Step(), (Lines{"Floor<Crate:End", "Crate<Floor:End"}));
    crate->object().SetPosition({0, 0.5f, 0});
    EXPECT_EQ(Step(), (Lines{"Floor<Crate:Begin", "Crate<Floor:BeginOnly", "Crate<Floor:Begin"}));
}

TEST_F(DollOnFloor, DisableEndsAtOnceAndEnableFindsContactsAfresh) {
    Step();
    foot->SetEnabled(false);
    EXPECT_EQ(Taken(), (Lines{"Foot<Floor:End", "Floor<Foot:End"}));
    EXPECT_EQ(Step(), Lines{});
    foot->SetEnabled(true);
    EXPECT_EQ(Sorted(Step()), (Lines{"Floor<Foot:Begin", "Foot<Floor:Begin"}));
    // Off and on between two steps: the contact ends, and the next step begins it again.
    foot->SetEnabled(false);
    foot->SetEnabled(true);
    EXPECT_EQ(Taken(), (Lines{"Foot<Floor:End", "Floor<Foot:End"}));
    EXPECT_EQ(Sorted(Step()), (Lines{"Floor<Foot:Begin", "Foot<Floor:Begin"}));
}

TEST_F(DollOnFloor, AKeptAliveObjectDoesNotHearTheOldSceneGoAwayAtALoad) {
    world.KeepAlive(&doll->object());
    Step();  // the foot stands on the floor
    const std::string next = WriteTemp("physics_next_scene.yaml", "objects:\n  - name: Other\n");
    ASSERT_FALSE(world.LoadSceneFile(next).has_value());
    EXPECT_EQ(Taken(), Lines{}) << "a seated doll stays seated while the scene changes";
    EXPECT_EQ(Step(), Lines{});
    EXPECT_EQ(physics.ColliderCount(), 2u);
    // A floor of the new scene is met afresh.
    Box("NewFloor", {0, 2}, {10, 0.2f}, 10);
    EXPECT_EQ(Sorted(Step()), (Lines{"Foot<NewFloor:Begin", "NewFloor<Foot:Begin"}));
}

TEST_F(DollOnFloor, DeactivatingEndsContactsOfTheWholeSubtree) {
    doll->object().SetPosition(kLow);
    Step();
    doll->object().SetActive(false);
    EXPECT_EQ(Taken(), (Lines{"Doll<Floor:End", "Floor<Doll:End", "Foot<Floor:End", "Floor<Foot:End"}));
    EXPECT_EQ(Step(), Lines{});
    EXPECT_EQ(physics.ColliderCount(), 1u);
    doll->object().SetActive(true);
    EXPECT_EQ(Step(), (Lines{"Doll<Floor:Begin", "Floor<Doll:Begin", "Foot<Floor:Begin", "Floor<Foot:Begin"}));
}

TEST_F(DollOnFloor, DestroyEndsContactsForTheSurvivors) {
    Step();
    world.Destroy(&floor->object());
    const Lines frame = Step();   // the floor stays to the end of this frame
    Lines footLines;
    for (const std::string& l : frame)
        if (l.rfind("Foot<", 0) == 0) footLines.push_back(l);
    EXPECT_EQ(footLines, (Lines{"Foot<Floor:Stay", "Foot<Floor:End"}));
    EXPECT_EQ(Step(), Lines{});
    EXPECT_EQ(physics.ColliderCount(), 2u);

    // A destroyed doll ends the contacts of both its colliders with a new floor.
    Box("Floor2", {0, 2}, {10, 0.2f}, 10);
    doll->object().SetPosition(kLow);
    Step();
    world.Destroy(&doll->object());
    world.FlushDestroyed();
    Lines floorLines;
    for (const std::string& l : Taken())
        if (l.rfind("Floor2<", 0) == 0) floorLines.push_back(l);
    std::sort(floorLines.begin(), floorLines.end());
    EXPECT_EQ(floorLines, (Lines{"Floor2<Doll:End", "Floor2<Foot:End"}));
    EXPECT_EQ(Step(), Lines{});
    EXPECT_EQ(physics.ColliderCount(), 1u);
}

TEST_F(DollOnFloor, ReshapingAndScaleAreSeenByTheNextStep) {
    Step();
    foot->offset = {0, 1};   // up inside the doll, off the floor
    EXPECT_EQ(Step(), (Lines{"Foot<Floor:End", "Floor<Foot:End"}));
    foot->offset = {0, 0};
    foot->size = {0.4f, 0.05f};   // 2.075 .. 2.125: still over the floor's top
    EXPECT_EQ(Step(), (Lines{"Foot<Floor:Begin", "Floor<Foot:Begin"}));
    doll->object().SetLocalScale({1, 0.5f, 1});   // the foot moves up to 2.55 with its parent's scale
    EXPECT_EQ(Step(), (Lines{"Foot<Floor:End", "Floor<Foot:End"}));
}

// Every receiver's calls for one partner read Begin (Stay...) End: nothing unmatched.
void ExpectMatched(const Lines& lines) {
    std::map<std::string, std::string> last;   // "Self<Other" -> its last phase
    for (const std::string& l : lines) {
        const std::string key = l.substr(0, l.find(':'));
        const std::string phase = l.substr(l.find(':') + 1);
        const std::string before = last.count(key) ? last[key] : "End";
        EXPECT_EQ(phase == "Begin", before == "End") << l << " after " << before << " in "
                                                     << testing::PrintToString(lines);
        last[key] = phase;
    }
    for (const auto& [key, phase] : last) EXPECT_EQ(phase, "End") << key;
}

TEST_F(DollOnFloor, HandlerSwitchingAColliderOffMidDispatchLeavesNothingUnmatched) {
    // The doll's begin with the floor switches the floor off, in the middle of the
    // step's events: between the two sides of one begin, before the foot's begin.
    auto* trap = doll->object().AddComponent<SwitchOffOnBegin>();
    trap->target = floor;
    doll->object().SetPosition(kLow);
    const Lines lines = Step();
    ExpectMatched(lines);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Doll<Floor:End"), lines.end());
    EXPECT_EQ(Step(), Lines{});
    EXPECT_EQ(physics.ColliderCount(), 2u);
}

// ----- bodies -----

TEST_F(DollOnFloor, NotSimulatedBodyNeitherMovesNorTouches) {
    doll->object().SetPosition(kLow);
    Step();
    body->SetVelocity({0, 1});
    body->SetSimulated(false);
    EXPECT_EQ(Step(), (Lines{"Doll<Floor:End", "Floor<Doll:End", "Foot<Floor:End", "Floor<Foot:End"}));
    EXPECT_EQ(doll->object().position(), kLow);
    std::vector<Collider*> hits;
    physics.QueryPoint(kLow.xy(), ~0u, hits);
    EXPECT_TRUE(hits.empty());
    body->simulated = true;   // a plain field change is picked up by the next step
    body->SetVelocity({0, 0});
    EXPECT_EQ(Step(), (Lines{"Doll<Floor:Begin", "Floor<Doll:Begin", "Foot<Floor:Begin", "Floor<Foot:Begin"}));
}

TEST_F(DollOnFloor, DynamicBodyFallsOntoTheFloorAndStopsWhenMadeKinematic) {
    physics.SetGravity({0, -9.81f});
    doll->object().SetPosition({0, 4, 0});   // the foot 1.9 above the floor
    body->SetBodyType(Body::BodyType::Dynamic);
    int steps = 0;
    while (Journal().empty() && steps < 100) {
        world.Step(world.time().fixedDeltaTime);
        ++steps;
    }
    EXPECT_EQ(Taken(), (Lines{"Foot<Floor:Begin", "Floor<Foot:Begin"}));
    // The foot rides with the doll; the doll's position was written back.
    EXPECT_NEAR(foot->object().position().y - doll->object().position().y, -0.9f, 1e-4f);
    EXPECT_LT(doll->object().position().y, 3.2f);
    EXPECT_LT(body->velocity().y, -1.0f);

    body->SetBodyType(Body::BodyType::Kinematic);
    body->SetVelocity({0, 0});
    const Vec3 landed = doll->object().position();
    EXPECT_EQ(Step(), (Lines{"Foot<Floor:Stay", "Floor<Foot:Stay"}));
    EXPECT_EQ(doll->object().position(), landed);
}

TEST_F(PhysicsScene, GravityScaleAndKinematicVelocity) {
    physics.SetGravity({0, -10});
    SceneObject* floating = Object("Floating", {0, 0});
    Body* f = AddBody(floating, Body::BodyType::Dynamic);
    f->SetGravityScale(0);
    SceneObject* sliding = Object("Sliding", {0, 0});
    Body* s = AddBody(sliding, Body::BodyType::Kinematic);
    s->SetVelocity({2, 0});
    for (int i = 0; i < 50; ++i) Step();   // one second
    EXPECT_EQ(floating->position(), (Vec3{0, 0, 0}));
    EXPECT_NEAR(sliding->position().x, 2, 1e-3f);
    EXPECT_EQ(sliding->position().y, 0);
}

// ----- picking -----

TEST_F(PhysicsScene, QueryPointHonoursMaskEnabledAndObjectsMovedSinceTheStep) {
    BoxCollider* doll = Box("Doll", {0, 0}, {2, 2}, 12);
    auto* prop = Object("Prop", {0.5f, 0}, 17)->AddComponent<CircleCollider>();
    BoxCollider* background = Box("Background", {0, 0}, {100, 100}, 21);
    BoxCollider* off = Box("Off", {0, 0}, {2, 2}, 12);
    off->SetEnabled(false);
    Step();
    std::vector<Collider*> hits;
    const uint32_t dollsAndProps = 1u << 12 | 1u << 17;
    physics.QueryPoint({0.4f, 0}, dollsAndProps, hits);
    EXPECT_EQ(hits, (std::vector<Collider*>{doll, prop}));
    physics.QueryPoint({0.4f, 0}, ~0u, hits);
    EXPECT_EQ(hits, (std::vector<Collider*>{doll, prop, background}));
    physics.QueryPoint({-1.5f, 0}, dollsAndProps, hits);
    EXPECT_TRUE(hits.empty());
    prop->object().SetPosition({-1.5f, 0, 0});   // dragged, no step yet
    physics.QueryPoint({-1.5f, 0}, dollsAndProps, hits);
    EXPECT_EQ(hits, (std::vector<Collider*>{prop}));

    EXPECT_TRUE(prop->OverlapPoint({-1.9f, 0.2f}));
    EXPECT_FALSE(prop->OverlapPoint({-0.9f, 0}));
    EXPECT_FALSE(off->OverlapPoint({0, 0}));   // switched off
}

TEST_F(PhysicsScene, CapsuleFollowsItsObjectsRotation) {
    auto* arm = Object("Arm", {0, 0})->AddComponent<CapsuleCollider>();
    arm->size = {0.5f, 3};
    EXPECT_TRUE(arm->OverlapPoint({0, 1.4f}));
    EXPECT_FALSE(arm->OverlapPoint({1.4f, 0}));
    arm->object().SetEulerDegrees({0, 0, 90});
    EXPECT_FALSE(arm->OverlapPoint({0, 1.4f}));
    EXPECT_TRUE(arm->OverlapPoint({1.4f, 0}));
}

// ----- scene data -----

TEST_F(PhysicsScene, SceneFileNamesCollidersAndBodiesWithTheirFields) {
    RegisterPhysicsTypes(world.types());
    world.types().Add<Probe>();
    const std::string file = WriteTemp("physics_scene.yaml", R"(objects:
  - name: Cat
    layer: 12
    position: [0, 3]
    components:
      - type: Body
        bodyType: Dynamic
        gravityScale: 0.5
      - type: CapsuleCollider
        size: [2.5, 1]
        direction: Horizontal
        offset: [0, 0.25]
      - type: Probe
    children:
      - name: Foot
        position: [0, -0.9]
        components:
          - type: CircleCollider
            radius: 0.2
            isTrigger: true
          - type: Probe
  - name: Floor
    layer: 10
    position: [0, 2]
    components:
      - type: BoxCollider
        size: [10, 0.4]
      - type: Probe
)");
    ASSERT_FALSE(world.LoadSceneFile(file).has_value());
    SceneObject* cat = world.FindByPath("/Cat");
    ASSERT_NE(cat, nullptr);
    auto* capsule = cat->GetComponent<CapsuleCollider>();
    auto* body = cat->GetComponent<Body>();
    ASSERT_NE(capsule, nullptr);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(capsule->direction, CapsuleCollider::Direction::Horizontal);
    EXPECT_EQ(capsule->size, (Vec2{2.5f, 1}));
    EXPECT_EQ(capsule->offset, (Vec2{0, 0.25f}));
    EXPECT_EQ(body->bodyType, Body::BodyType::Dynamic);
    EXPECT_EQ(body->gravityScale, 0.5f);
    EXPECT_EQ(world.FindByPath("/Cat/Foot")->GetComponent<CircleCollider>()->radius, 0.2f);
    EXPECT_EQ(capsule->attachedBody(), body);
    EXPECT_EQ(world.FindByPath("/Floor")->GetComponent<BoxCollider>()->attachedBody(), nullptr);
    EXPECT_EQ(Step(), (Lines{"Foot<Floor:Begin", "Floor<Foot:Begin"}));
}

TEST_F(PhysicsScene, BadColliderFieldNamesFileLineAndField) {
    RegisterPhysicsTypes(world.types());
    const std::string file = WriteTemp("physics_bad.yaml", R"(objects:
  - name: Arm
    components:
      - type: CapsuleCollider
        direction: Diagonal
)");
    const auto error = world.LoadSceneFile(file);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->file, file);
    EXPECT_EQ(error->line, 5);
    EXPECT_NE(error->field.find("direction"), std::string::npos) << error->ToString();
    EXPECT_EQ(physics.ColliderCount(), 0u);   // nothing half-loaded
}

// ----- cost -----

TEST_F(PhysicsScene, SteadyStepsWithDraggedCollidersDoNotAllocate) {
    std::vector<SceneObject*> dragged;
    for (int i = 0; i < 40; ++i) {
        Box("Static", {static_cast<float>(i), 0}, {1, 1}, 10, nullptr, false);
        BoxCollider* c = Box("Dragged", {static_cast<float>(i), 0.5f}, {0.8f, 0.8f}, 12, nullptr, false);
        AddBody(&c->object(), Body::BodyType::Kinematic);
        dragged.push_back(&c->object());
    }
    auto drag = [&](int frame) {
        for (size_t i = 0; i < dragged.size(); ++i)
            dragged[i]->SetPosition({static_cast<float>(i) + 0.3f * static_cast<float>(frame % 5), 0.5f, 0});
    };
    for (int f = 0; f < 10; ++f) {   // reach the pair and event peaks once
        drag(f);
        world.Step(world.time().fixedDeltaTime);
    }
    const long long before = test_support::AllocationCount();
    for (int f = 10; f < 60; ++f) {
        drag(f);
        world.Step(world.time().fixedDeltaTime);
    }
    EXPECT_EQ(test_support::AllocationCount() - before, 0);
}

}  // namespace
