/*
 * Steps a small world frame by frame and checks what its objects, components, routines, events and
 * systems did, then tests a few helpers that need no world. Recorder components append strings
 * such as "a:enable" to one process-wide journal, and a test clears it between phases so that a
 * comparison covers one phase alone. Objects are set up first, then world.Step runs the frame's
 * hooks and the destruction that was put off until its end. The log is process-wide as well, so
 * tests reset it and leave its echo off.
 */
#include <gtest/gtest.h>

#include "engine/core/event.h"
#include "engine/core/json_writer.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/value_ops.h"
#include "test_components.h"

using namespace engine;
using coretest::Journal;
using coretest::Recorder;

namespace {

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The journal outlives each test's world, so entries of an earlier test would otherwise
        // show up in this one's comparisons.
        Journal().clear();
        Log::SetEcho(false);
        Log::Clear();
        coretest::RegisterTestTypes(world);
        // A fixed frame time turns durations into exact frame counts, which the routine and
        // physics tests rely on: 0.5 s is 30 frames and 60 frames are one second.
        world.SetFixedFrameTime(1.0f / 60.0f);
    }
    // The label is set only after AddComponent returns, so a hook that runs inside that call is
    // journaled with an empty label, as ":create". Tests avoid this by adding to an inactive
    // object or by clearing the journal afterwards.
    Recorder* AddRecorder(SceneObject* o, const char* label) {
        auto* r = o->AddComponent<Recorder>();
        r->label = label;
        return r;
    }
    World world;
};

TEST_F(CoreTest, LifecycleOrderOfAClonedHierarchy) {
    // A detached template-like original: build it inactive so no hook runs on it.
    SceneObject* original = world.CreateObject("Original");
    original->SetActive(false);
    SceneObject* child = world.CreateObject("Child", original);
    AddRecorder(original, "a");
    AddRecorder(child, "b");
    EXPECT_TRUE(Journal().empty());

    // The copy's recorders journal as "a" and "b" because the clone carries the label fields over.
    SceneObject* copy = world.Clone(*original);
    copy->SetActive(true);
    // Every component is created before any is enabled.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a:create", "b:create", "a:enable", "b:enable"}));
    Journal().clear();
    // Within the first step every start comes before any update, and the parent comes before its
    // child in both rounds.
    world.Step(0);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a:start", "b:start", "a:update", "b:update"}));
    Journal().clear();

    world.Destroy(copy);
    EXPECT_TRUE(Journal().empty()) << "destruction is deferred to the end of the frame";
    world.Step(0);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a:disable", "b:disable", "a:destroy", "b:destroy"}))
        << "a destroyed object gets no update in the frame it dies";
}

// The first step gets create, enable, start and one update out of the way before the journal is
// cleared. Of the three entries left, the step taken while inactive adds no update, and the step
// after reactivation adds an update but no second start.
TEST_F(CoreTest, DeactivationDisablesAndReactivationEnablesWithoutSecondCreate) {
    SceneObject* o = world.CreateObject("O");
    AddRecorder(o, "r");
    world.Step(0);
    Journal().clear();
    o->SetActive(false);
    world.Step(0);
    o->SetActive(true);
    world.Step(0);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"r:disable", "r:enable", "r:update"}));
}

TEST_F(CoreTest, HandlesReadNullAfterDestruction) {
    SceneObject* o = world.CreateObject("O");
    Recorder* r = AddRecorder(o, "r");
    Ref<SceneObject> objRef(o);
    Ref<Recorder> compRef(r);
    world.Destroy(o);
    EXPECT_TRUE(objRef) << "still alive until the end of the frame";
    world.Step(0);
    EXPECT_FALSE(objRef);
    EXPECT_FALSE(compRef);
    // A new object reusing the slot does not revive old handles.
    SceneObject* fresh = world.CreateObject("Fresh");
    EXPECT_FALSE(objRef);
    // A stale Ref keeps its old handle value, so the new object must get a different one or the
    // two would compare as the same object.
    EXPECT_NE(Ref<SceneObject>(fresh).handle, objRef.handle);
}

TEST_F(CoreTest, CloneRemapsReferencesInsideAndKeepsOutside) {
    SceneObject* outside = world.CreateObject("Outside");
    SceneObject* tpl = world.CreateObject("Tpl");
    tpl->SetActive(false);
    SceneObject* inner = world.CreateObject("Inner", tpl);
    auto* rec = AddRecorder(inner, "x");
    auto* link = tpl->AddComponent<coretest::Linker>();
    link->target = inner;
    link->recorder = rec;
    // One list mixes the three cases: an object inside the hierarchy, one outside it, and the root
    // being cloned. In the copy they must become copyInner, the same outside object, and the copy
    // itself.
    link->many = {Ref<SceneObject>(inner), Ref<SceneObject>(outside), Ref<SceneObject>(tpl)};
    // References nested in records have to be remapped too, while the plain number beside them is
    // copied as it is.
    link->slots = {{1, Ref<SceneObject>(inner)}, {2, Ref<SceneObject>(outside)}};
    link->speed = 2.5f;
    link->numbers = {1, 2, 3};

    SceneObject* copy = world.Clone(*tpl, Vec3{5, 6, 0});
    auto* cl = copy->GetComponent<coretest::Linker>();
    ASSERT_NE(cl, nullptr);
    SceneObject* copyInner = copy->Find("Inner");
    ASSERT_NE(copyInner, nullptr);
    EXPECT_EQ(cl->target.get(), copyInner);
    EXPECT_EQ(cl->recorder.get(), copyInner->GetComponent<Recorder>());
    EXPECT_EQ(cl->many[0].get(), copyInner);
    EXPECT_EQ(cl->many[1].get(), outside);
    EXPECT_EQ(cl->many[2].get(), copy);
    EXPECT_EQ(cl->slots[0].occupant.get(), copyInner);
    EXPECT_EQ(cl->slots[1].occupant.get(), outside);
    EXPECT_EQ(cl->slots[1].number, 2);
    EXPECT_FLOAT_EQ(cl->speed, 2.5f);
    EXPECT_EQ(cl->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(copy->position(), (Vec3{5, 6, 0}));
    EXPECT_EQ(copyInner->GetComponent<Recorder>()->label, "x");
}

TEST_F(CoreTest, TransformsComposeAndReparentingKeepsWorldPosition) {
    SceneObject* parent = world.CreateObject("P");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalEulerDegrees({0, 0, 90});
    parent->SetLocalScale({2, 2, 1});
    SceneObject* child = world.CreateObject("C", parent);
    child->SetLocalPosition({1, 0, 0});
    // Scale applies first, then rotation, then the parent's position: (1,0,0) doubles to (2,0,0),
    // turns by 90 degrees to (0,2,0), and moves by 10 in x to (10,2,0).
    const Vec3 p = child->position();
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(child->eulerDegrees().z, 90, 1e-3);

    // Passing true rewrites the local values so that the world ones hold: with no parent left, the
    // local position becomes (10,2,0) and the scale 2.
    child->SetParent(nullptr, true);
    EXPECT_NEAR(child->position().x, 10, 1e-5);
    EXPECT_NEAR(child->position().y, 2, 1e-5);
    EXPECT_NEAR(child->lossyScale().x, 2, 1e-5);
    // Passing false keeps the local (10,2,0) and lets the world position jump instead, to (6,20,0)
    // under this parent.
    child->SetParent(parent, false);
    EXPECT_NEAR(child->localPosition().y, 2, 1e-5) << "without keeping, local values stay";
    // Cycles are refused.
    parent->SetParent(child);
    // The child is under the parent again here, so the call would have closed a loop. It changes
    // nothing but leaves a log line.
    EXPECT_EQ(parent->parent(), nullptr);
    EXPECT_TRUE(Log::Contains("cannot become a child"));
}

// Stamps each resume of its routine with the frame count, so a test can tell the exact frame in
// which a wait ended.
class Waiter : public Component {
    ENGINE_COMPONENT(Waiter)
public:
    std::vector<std::string> steps;
    Routine Run() {
        steps.push_back("begin@" + std::to_string(world().time().frameCount));
        co_await WaitSeconds{0.5f};
        steps.push_back("half@" + std::to_string(world().time().frameCount));
        co_await NextFrame{};
        steps.push_back("next@" + std::to_string(world().time().frameCount));
        co_await WaitSeconds{10};
        steps.push_back("never");
    }
};

TEST_F(CoreTest, RoutinesRunInGameTimeAndEndOnDisable) {
    SceneObject* o = world.CreateObject("O");
    auto* w = o->AddComponent<Waiter>();
    world.Step(0);  // frame 0
    // StartRoutine runs the body at once up to its first co_await, so "begin" is there without
    // another step. It reads frame 1 because frame 0 has already finished.
    w->StartRoutine(w->Run());
    EXPECT_EQ(w->steps, (std::vector<std::string>{"begin@1"}));
    // 0.5 s at 60 fps is 30 frames of game time.
    for (int i = 0; i < 29; ++i) world.Step(0);
    EXPECT_EQ(w->steps.size(), 1u);
    // Frame 1 itself counts towards the wait, so the 30th step after the start is frame 30.
    world.Step(0);
    ASSERT_EQ(w->steps.size(), 2u);
    EXPECT_EQ(w->steps[1], "half@30");
    world.Step(0);
    EXPECT_EQ(w->steps.back(), "next@31");
    w->SetEnabled(false);
    w->SetEnabled(true);
    // 700 frames are about 11.7 s, longer than the 10 s wait, so a routine that had outlived the
    // disabling would have pushed "never".
    for (int i = 0; i < 700; ++i) world.Step(0);
    EXPECT_EQ(w->steps.back(), "next@31") << "disabling ended the routine";

    // Time scale slows game time, and the routine with it.
    w->StartRoutine(w->Run());
    // At half speed each frame adds 1/120 s of game time, so the 0.5 s wait takes 60 frames: still
    // waiting after 59, resumed by the 60th.
    world.time().timeScale = 0.5f;
    for (int i = 0; i < 59; ++i) world.Step(0);
    // Searching backwards from position 0 matches only a prefix, which leaves the frame number
    // after the "@" open.
    EXPECT_EQ(w->steps.back().rfind("begin", 0), 0u);
    world.Step(0);
    EXPECT_EQ(w->steps.back().rfind("half", 0), 0u);
}

TEST_F(CoreTest, PhysicsStepsRunAtFiftyPerSecond) {
    struct Counter : System {
        int steps = 0;
        void FixedStep(World&) override { ++steps; }
    } counter;
    world.AddSystem(&counter);
    // One second in 60 frames gives 50 fixed steps of 0.02 s, so at least ten of these frames run
    // none.
    for (int i = 0; i < 60; ++i) world.Step(0);
    EXPECT_EQ(counter.steps, 50);
    // The world was given a pointer to a local variable and outlives it, so the system must be
    // taken out before the test body ends.
    world.RemoveSystem(&counter);
}

TEST_F(CoreTest, EventsStaySafeWhenHandlersChangeDuringRaise) {
    Event e;
    SceneObject* a = world.CreateObject("A");
    SceneObject* b = world.CreateObject("B");
    SceneObject* c = world.CreateObject("C");
    std::vector<std::string> calls;
    e.Add(a, [&] {
        calls.push_back("a");
        e.Remove(b);                               // removed before it runs: skipped
        e.Add(c, [&] { calls.push_back("c"); });   // added during the raise: next raise
    });
    // Added after a, so a's handler removes b before its turn comes.
    e.Add(b, [&] { calls.push_back("b"); });
    e.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    calls.clear();
    // Without this, the second raise would run a's handler again and add another handler for c.
    e.Remove(a);
    e.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"c"}));
    // A handler whose owner died is skipped.
    world.Destroy(c);
    // Carries out the pending destruction without stepping a frame. The handler of c is the only
    // one left and was never removed by hand, so the event must notice by itself that its owner is
    // gone.
    world.FlushDestroyed();
    EXPECT_FALSE(e.HasHandlers());
}

TEST(RandomTest, SeededAndInRange) {
    // The generator's state is global, so seeding again with the same number must replay the same
    // 20 draws. The upper bound is exclusive: Range(0, 3) gives 0, 1 or 2.
    Random::Seed(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 3));
    Random::Seed(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 3), first[i]);
    bool seen[3] = {};
    for (int v : first) {
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        seen[v] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its lower bound";
}

TEST(JsonWriterTest, EscapesAndSeparates) {
    JsonWriter w;
    // No call asks for a comma or colon: the writer has to place them from the nesting and from
    // what it wrote before.
    w.BeginObject().Key("s").String("a\"b\\c\n\x01").Key("n").Number(1.5).Key("l").BeginArray().Int(1).Bool(false).Null().EndArray().EndObject();
    EXPECT_EQ(w.str(), R"({"s":"a\"b\\c\n\u0001","n":1.5,"l":[1,false,null]})");
}

TEST(MathTest, EulerRoundTrips) {
    for (float z : {0.f, 45.f, 90.f, -90.f, 180.f, 270.f}) {
        const Quat q = Quat::FromZDegrees(z);
        float back = q.ToEulerDegrees().z;
        // Angles come back in the range from 0 up to 360, so -90 is expected as 270.
        float want = z < 0 ? z + 360 : z;
        EXPECT_NEAR(back, want, 1e-3) << z;
    }
    const Vec3 e{10, 20, 30};
    const Vec3 r = Quat::FromEulerDegrees(e).ToEulerDegrees();
    EXPECT_NEAR(r.x, 10, 1e-3);
    EXPECT_NEAR(r.y, 20, 1e-3);
    EXPECT_NEAR(r.z, 30, 1e-3);
}

}  // namespace

// Debug lines stay in the log for scripts and tests to check, but never reach the
// terminal; every other level is echoed with its tag.
TEST(Log, DebugLinesAreKeptButNotEchoed) {
    engine::Log::Clear();
    engine::Log::SetEcho(true);
    testing::internal::CaptureStderr();
    engine::Log::Debug("quiet line");
    engine::Log::Info("plain line");
    engine::Log::Warning("careful line");
    const std::string echoed = testing::internal::GetCapturedStderr();
    // The echo setting is global and this test has no fixture to reset it, so it is switched off
    // again for the tests that follow.
    engine::Log::SetEcho(false);
    EXPECT_TRUE(engine::Log::Contains("quiet line"));
    EXPECT_EQ(echoed.find("quiet line"), std::string::npos) << echoed;
    EXPECT_NE(echoed.find("plain line"), std::string::npos) << echoed;
    EXPECT_NE(echoed.find("warning: careful line"), std::string::npos) << echoed;
    engine::Log::Clear();
}
