// Animator and ParticlePlayer on scene objects, with the library loaded from folders.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/animation_library.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_player.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "tests/support/alloc_counter.h"

#if ANIM_TESTS_DRAW
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/test_dir.h"
#endif

namespace {

namespace fs = std::filesystem;
using engine::Animator;
using engine::AnimationLibrary;
using engine::Log;
using engine::ParticlePlayer;
using engine::SceneObject;
using engine::Vec3;

// Records the operations animation events call on it, with the clip time of each call.
class AnimTestReceiver : public engine::Component {
    ENGINE_COMPONENT(AnimTestReceiver)
public:
    std::vector<std::string> calls;
    std::vector<float> times;  // world time at the end of the frame of each call
    void ChangeScene() { Record("ChangeScene"); }
    void ButtonPressed(int n) { Record("ButtonPressed " + std::to_string(n)); }
    void Say(const std::string& s) { Record("Say " + s); }
    // The names registered here are what a clip event's call refers to. The three operations take
    // nothing, an int and a string, which covers the kinds of argument the controller texts use.
    static void Reflect(engine::TypeBuilder<AnimTestReceiver>& t) {
        t.Method("ChangeScene", &AnimTestReceiver::ChangeScene)
            .Method("ButtonPressed", &AnimTestReceiver::ButtonPressed)
            .Method("Say", &AnimTestReceiver::Say);
    }

private:
    // The two lists grow together, so the entries at one index belong to the same call. The time
    // is the world's, so a test has to subtract its own start to get clip time.
    void Record(std::string s) {
        calls.push_back(std::move(s));
        times.push_back(world().time().time);
    }
};

// Any component with `sprite` and `color` fields can be animated, like SpriteRenderer and UIImage.
class AnimTestView : public engine::Component {
    ENGINE_COMPONENT(AnimTestView)
public:
    engine::SpriteRef sprite;
    engine::Color color{1, 1, 1, 1};
    // Tracks find these fields by their registered names, so the names have to stay sprite and
    // color.
    static void Reflect(engine::TypeBuilder<AnimTestView>& t) {
        t.Field("sprite", &AnimTestView::sprite).Field("color", &AnimTestView::color);
    }
};

// The lift's events are listed out of time order, and one sits exactly on the clip's end. In face,
// the idle clip moves Eyes from x 0 to 2 in one second, so x is twice the time into the loop, and
// the blink lasts 0.2 s with its event in the middle. Awake has no transition out, and the asleep
// clip has no length. The tests below rely on these numbers.
constexpr const char* kControllers = R"(
lift:
  triggers: [Close]
  default: Opened
  states: {Opened: {}, Closing: {clip: closing}, Closed: {}}
  transitions:
    - {from: Opened, to: Closing, trigger: Close}
    - {from: Closing, to: Closed, exit: true}
  clips:
    closing:
      length: 0.8
      events:
        - {t: 0.8, call: ChangeScene}
        - {t: 0.5, call: ButtonPressed, int: 3}

face:
  triggers: [Blink, Open]
  bools: {Sleepy: false}
  default: Idle
  states: {Idle: {clip: idle}, Blink: {clip: blink}, Asleep: {clip: asleep}, Awake: {}}
  transitions:
    - {from: Idle, to: Blink, trigger: Blink}
    - {from: Blink, to: Idle, exit: true}
    - {from: Idle, to: Asleep, bool: Sleepy}
    - {from: Asleep, to: Idle, bool: Sleepy, value: false}
    - {from: Asleep, to: Awake, trigger: Open}
  clips:
    idle:
      length: 1
      loop: true
      tracks:
        - {target: Eyes, property: sprite, keys: [{t: 0, v: eye_open}]}
        - {target: Eyes, property: position, keys: [{t: 0, v: [0, 1]}, {t: 1, v: [2, 1]}]}
    blink:
      length: 0.2
      tracks:
        - {target: Eyes, property: sprite, keys: [{t: 0, v: eye_closed}, {t: 0.2, v: eye_open}]}
        - {target: Eyes, property: color, keys: [{t: 0, v: "#FF000080"}]}
        - {target: Eyes/Lid, property: rotation, keys: [{t: 0, v: 0}, {t: 0.2, v: 90}]}
        - {property: scale, keys: [{t: 0, v: 1}, {t: 0.2, v: [2, 0.5]}]}
      events: [{t: 0.1, call: Say, string: blink}]
    asleep:
      length: 0
      tracks:
        - {target: Eyes, property: sprite, keys: [{t: 0, v: eye_closed}]}
)";

// The particle tests take their times from these numbers. The 12 particles of pop live 0.5 s. glow
// emits 30 a second that live 0.3 s, so it levels off near 30 * 0.3 = 9, below its limit of 20.
// The three particles of trail live 1.5 s and so outlast those of pop.
constexpr const char* kEffects = R"(
pop:
  emitters:
    - {sprite: fx_dot, burst: 12, lifetime: 0.5, speed: 1, spread: 360, max: 20}
glow:
  emitters:
    - {sprite: fx_dot, rate: 30, duration: 1, loop: true, lifetime: 0.3, max: 20}
trail:
  emitters:
    - {sprite: fx_dot, burst: 3, lifetime: 1.5, max: 5}
)";

void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // The temporary stream is flushed and closed at the end of this statement, so the text can be
    // read back as soon as the function returns.
    std::ofstream(file) << text;
}

// Gives each test a world with an animation library as one of its systems and a folder for its
// files. The library starts empty, so a test calls LoadFixtures or loads files of its own, then
// builds objects and steps the world.
class AnimWorld : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // The log is shared by the whole program and several tests count its messages, so each
        // test starts with an empty one.
        Log::Clear();
        dir = test_support::MakeTestDir();
        world.AddSystem(&library);
        world.time().maxDeltaTime = 10;  // the event tables use long frames
    }
    void TearDown() override { fs::remove_all(dir); }

    // A failed ASSERT in here only leaves this helper, and the calling test goes on.
    void LoadFixtures() {
        WriteFile(dir / "anim/fixtures.yaml", kControllers);
        WriteFile(dir / "effects/fixtures.yaml", kEffects);
        auto err = library.LoadFolder(dir.string());
        ASSERT_FALSE(err) << err->ToString();
    }

    Animator* MakeAnimator(SceneObject* o, const std::string& controller) {
        auto* a = o->AddComponent<Animator>();
        a->SetController(controller);
        return a;
    }
    ParticlePlayer* MakePlayer(SceneObject* o, const std::string& effect) {
        auto* p = o->AddComponent<ParticlePlayer>();
        p->SetEffect(effect);
        return p;
    }
    // Steps in whole frames until at least the given time has passed: Run(3, 0.8) makes four
    // steps, 3.2 s in all. The 1e-4 keeps rounding in the float sum from adding a frame when the
    // time is a multiple of dt.
    void Run(float seconds, float dt = 1.0f / 60) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) world.Step(dt);
    }

    fs::path dir;
    AnimationLibrary library;
    engine::World world;  // last: torn down before the systems it uses
};

// ---------------------------------------------------------------------------
// Animation events

struct EventStep {
    const char* name;
    float dt;
};

class AnimatorEventSteps : public AnimWorld, public ::testing::WithParamInterface<EventStep> {};

// The lift's events fire once each, in the first frame that reaches their time, whatever
// the frame length, and the state machine ends where the data says.
TEST_P(AnimatorEventSteps, EachEventFiresOnceAtItsTime) {
    LoadFixtures();
    const float dt = GetParam().dt;
    SceneObject* lift = world.CreateObject("Lift");
    auto* receiver = lift->AddComponent<AnimTestReceiver>();
    Animator* animator = MakeAnimator(lift, "lift");
    world.Step(dt);  // settles in "Opened"
    // The trigger set next is taken at the start of the following step, so world time minus this
    // value is the time into the closing clip.
    const float start = world.time().time;
    animator->SetTrigger("Close");
    Run(3.0f, dt);

    ASSERT_EQ(receiver->calls, (std::vector<std::string>{"ButtonPressed 3", "ChangeScene"}));
    const float eventTimes[] = {0.5f, 0.8f};
    // The first check says that the event did not come early, the second that the frame before had
    // not reached it yet. With steps of 0.4, the event at 0.5 belongs to the second frame: 0.8 is
    // past it and 0.8 - 0.4 is not.
    for (int i = 0; i < 2; ++i) {
        const float clipTime = receiver->times[i] - start;  // clip time at the end of that frame
        EXPECT_GE(clipTime, eventTimes[i] - 1e-4f) << receiver->calls[i];
        EXPECT_LT(clipTime - dt, eventTimes[i] + 1e-4f) << receiver->calls[i];
    }
    EXPECT_EQ(animator->CurrentState(), "Closed");
}

// Steps of 0.4 and 0.8 land on the clip's end, where ChangeScene sits. The 5 s step puts both
// events and the exit into one frame, and it stays below the maxDeltaTime of 10 from SetUp.
INSTANTIATE_TEST_SUITE_P(Steps, AnimatorEventSteps,
                         ::testing::Values(EventStep{"frame_60fps", 1.0f / 60}, EventStep{"frame_10fps", 0.1f},
                                           EventStep{"lands_on_the_end", 0.4f}, EventStep{"half_second", 0.5f},
                                           EventStep{"whole_clip", 0.8f}, EventStep{"one_long_stall", 5.0f}),
                         [](const auto& param) { return std::string(param.param.name); });

// An event goes to every component of the object that has the operation; one without a
// receiver, or with an argument the operation cannot take, is logged once and skipped.
TEST_F(AnimWorld, EventsReachEveryReceiverAndBadOnesAreLoggedOnce) {
    WriteFile(dir / "anim/e.yaml", R"(
e:
  default: S
  states: {S: {clip: k}}
  clips:
    k:
      length: 0.5
      loop: true
      events:
        - {t: 0.1, call: ChangeScene}
        - {t: 0.2, call: NobodyHasThis}
        - {t: 0.3, call: ButtonPressed, string: three}
)");
    ASSERT_FALSE(library.LoadFolder(dir.string()));
    SceneObject* o = world.CreateObject("Panel");
    auto* first = o->AddComponent<AnimTestReceiver>();
    // A second component of the same type on the same object, which has to get the call as well,
    // not just the first one found.
    auto* second = o->AddComponent<AnimTestReceiver>();
    MakeAnimator(o, "e");
    Run(1.0f);  // two loops
    EXPECT_EQ(first->calls, (std::vector<std::string>{"ChangeScene", "ChangeScene"}));
    EXPECT_EQ(second->calls, first->calls);
    // Both bad events come up in each of the two loops, so logging them every time would give 4.
    int logged = 0;
    for (const auto& m : Log::Messages()) {
        if (m.text.find("NobodyHasThis") != std::string::npos) ++logged;
        if (m.text.find("ButtonPressed") != std::string::npos) ++logged;
    }
    EXPECT_EQ(logged, 2);  // the missing receiver and the argument that does not fit, once each
    EXPECT_TRUE(Log::Contains("/Panel"));
}

// ---------------------------------------------------------------------------
// Transitions, tracks and switching off

TEST_F(AnimWorld, TriggersAndBoolsDriveTheStates) {
    LoadFixtures();
    SceneObject* head = world.CreateObject("Head");
    world.CreateObject("Eyes", head);
    Animator* a = MakeAnimator(head, "face");
    world.Step(0.05f);
    EXPECT_EQ(a->CurrentState(), "Idle");

    a->SetTrigger("Blink");
    world.Step(0.05f);
    EXPECT_EQ(a->CurrentState(), "Blink");
    // The blink has run 0.05 of its 0.2 s, so this is enough to reach its end and return.
    Run(0.3f);
    EXPECT_EQ(a->CurrentState(), "Idle");  // back at the clip's end

    a->SetTrigger("Open");  // no transition from Idle uses it: it waits
    world.Step(0.05f);
    EXPECT_EQ(a->CurrentState(), "Idle");
    a->SetBool("Sleepy", true);
    world.Step(0.05f);
    EXPECT_TRUE(a->GetBool("Sleepy"));
    EXPECT_EQ(a->CurrentState(), "Awake");  // into Asleep, where the waiting trigger takes it on

    // Awake has no transition out, so Play is the way to leave it. With Sleepy false again, the
    // next step goes straight on from Asleep to Idle.
    a->SetBool("Sleepy", false);
    a->Play("Asleep");
    world.Step(0.05f);
    EXPECT_EQ(a->CurrentState(), "Idle");

    // Unknown names change nothing and are logged once each.
    a->SetTrigger("Wave");
    a->SetTrigger("Wave");
    a->Play("Nowhere");
    world.Step(0.05f);
    EXPECT_EQ(a->CurrentState(), "Idle");
    int logged = 0;
    for (const auto& m : Log::Messages()) logged += m.text.find("'Wave'") != std::string::npos;
    EXPECT_EQ(logged, 1);
    EXPECT_TRUE(Log::Contains("'Nowhere'"));
}

TEST_F(AnimWorld, TracksSetSpritesColoursAndTransformsOfTheirTargets) {
    LoadFixtures();
    SceneObject* head = world.CreateObject("Head");
    SceneObject* eyes = world.CreateObject("Eyes", head);
    SceneObject* lid = world.CreateObject("Lid", eyes);
    // The z values of Lid and Eyes are checked later: position keys give only x and y, and the
    // other tracks must not touch the position at all.
    lid->SetLocalPosition({0, 0, -3});
    auto* view = eyes->AddComponent<AnimTestView>();
    // Acts as if an earlier sprite had been looked up. If the track changed only the name, the
    // view would keep an id that belongs to the old sprite.
    view->sprite.cachedId = 7;
    eyes->SetLocalPosition({5, 5, -2});
    Animator* a = MakeAnimator(head, "face");

    // Half of the idle loop puts x at 1, half-way from 0 to 2, whatever the 5 set above.
    world.Step(0.5f);
    EXPECT_EQ(view->sprite.name, "eye_open");
    EXPECT_EQ(view->sprite.cachedId, -1);  // a new name is looked up again
    EXPECT_NEAR(eyes->localPosition().x, 1.0f, 1e-4f);
    EXPECT_EQ(eyes->localPosition().z, -2.0f);  // z is left alone

    a->SetTrigger("Blink");
    world.Step(0.1f);  // half-way through the blink
    // The sprite changes back only at the key at 0.2. The last two digits of the colour are
    // hexadecimal 80, which is 128, so alpha is 128 / 255. The other tracks are half-way: 0 to 90
    // gives 45, 1 to 2 gives 1.5, and 1 to 0.5 gives 0.75.
    EXPECT_EQ(view->sprite.name, "eye_closed");
    EXPECT_EQ(view->color, (engine::Color{1, 0, 0, 128.0f / 255}));
    EXPECT_NEAR(lid->localRotation().ZDegrees(), 45.0f, 1e-3f);
    EXPECT_NEAR(head->localScale().x, 1.5f, 1e-4f);
    EXPECT_NEAR(head->localScale().y, 0.75f, 1e-4f);
    EXPECT_EQ(lid->localPosition().z, -3.0f);

    // The blink ends 0.1 s into this run. The idle clip sets the sprite again but has no scale
    // track, so x scale stays at the blink's last key, 2.
    Run(0.2f);
    EXPECT_EQ(a->CurrentState(), "Idle");
    EXPECT_EQ(view->sprite.name, "eye_open");
    // Properties the idle clip does not animate keep their last values.
    EXPECT_NEAR(head->localScale().x, 2.0f, 1e-4f);
}

#if ANIM_TESTS_DRAW
TEST_F(AnimWorld, SpriteRendererTakesTheSpriteSwap) {
    LoadFixtures();
    SceneObject* head = world.CreateObject("Head");
    auto* eyes = world.CreateObject("Eyes", head)->AddComponent<engine::SpriteRenderer>();
    eyes->SetSprite("eye_open");
    Animator* a = MakeAnimator(head, "face");
    // Set before the first step, so that one step has to enter the default state, take the
    // transition and apply the blink's first keys.
    a->SetTrigger("Blink");
    world.Step(0.05f);
    EXPECT_EQ(eyes->sprite.name, "eye_closed");
    EXPECT_EQ(eyes->color.r, 1.0f);
    EXPECT_EQ(eyes->color.g, 0.0f);
}
#endif

// Switched off, an animator holds its pose and fires nothing; switched on again it
// starts over in the default state.
TEST_F(AnimWorld, DisabledAnimatorFreezesAndRestartsWhenEnabled) {
    LoadFixtures();
    SceneObject* head = world.CreateObject("Head");
    SceneObject* eyes = world.CreateObject("Eyes", head);
    auto* receiver = head->AddComponent<AnimTestReceiver>();
    Animator* a = MakeAnimator(head, "face");
    world.Step(0.05f);
    a->SetTrigger("Blink");
    // Leaves the blink at 0.05 of 0.2 s, so its scale is only part of the way and its event at 0.1
    // is still to come.
    world.Step(0.05f);
    const Vec3 scale = head->localScale();
    a->SetEnabled(false);
    Run(1.0f);
    EXPECT_EQ(head->localScale(), scale);
    EXPECT_TRUE(receiver->calls.empty());  // the blink's event at 0.1 s never came
    EXPECT_EQ(a->CurrentState(), "Blink");

    // Enabling drops the unfinished blink. The 0.25 s then run in Idle from its start, which puts
    // Eyes at x = 2 * 0.25 = 0.5. Had the blink gone on, its event would have reached the
    // receiver.
    a->SetEnabled(true);
    world.Step(0.25f);
    EXPECT_EQ(a->CurrentState(), "Idle");
    EXPECT_NEAR(eyes->localPosition().x, 0.5f, 1e-4f);
    EXPECT_TRUE(receiver->calls.empty());

    // An inactive object freezes its animator the same way.
    head->SetActive(false);
    // Left running, the idle clip would have moved x on to 1.5 in this time.
    Run(0.5f);
    EXPECT_NEAR(eyes->localPosition().x, 0.5f, 1e-4f);
}

TEST_F(AnimWorld, MissingControllerIsLoggedOnceAndDoesNothing) {
    LoadFixtures();
    SceneObject* o = world.CreateObject("Door");
    Animator* a = MakeAnimator(o, "no_such_door");
    // A trigger on an animator without a controller must do no harm, and neither it nor the twelve
    // frames that follow may log the missing name again.
    a->SetTrigger("Open");
    Run(0.2f);
    EXPECT_FALSE(a->HasController());
    EXPECT_EQ(a->CurrentState(), "");
    int logged = 0;
    for (const auto& m : Log::Messages()) logged += m.text.find("'no_such_door'") != std::string::npos;
    EXPECT_EQ(logged, 1);
    // Naming a controller that exists brings it to life.
    a->SetController("lift");
    world.Step(0.05f);
    EXPECT_EQ(a->CurrentState(), "Opened");
}

// ---------------------------------------------------------------------------
// Library loading

TEST_F(AnimWorld, BrokenFileNamesFileLineAndFieldAndLoadsNothing) {
    WriteFile(dir / "anim/a_good.yaml", "fine:\n  default: S\n  states: {S: {}}\n");
    // The misspelt key is on the sixth line of this text, and the error has to give that line
    // together with the file, the controller and the key.
    WriteFile(dir / "anim/b_bad.yaml",
              "door:\n"
              "  default: Shut\n"
              "  states: {Shut: {clip: swing}}\n"
              "  clips:\n"
              "    swing:\n"
              "      lenght: 0.5\n");
    auto err = library.LoadFolder(dir.string());
    ASSERT_TRUE(err);
    EXPECT_EQ(fs::path(err->file).filename(), "b_bad.yaml");
    EXPECT_EQ(err->line, 6);
    EXPECT_EQ(err->objectPath, "door");
    EXPECT_NE(err->field.find("lenght"), std::string::npos) << err->ToString();
    EXPECT_NE(err->ToString().find("b_bad.yaml:6"), std::string::npos) << err->ToString();
    EXPECT_EQ(library.ControllerCount(), 0u);  // the good file before it is not kept either
}

TEST_F(AnimWorld, ANameInTwoFilesIsAnError) {
    WriteFile(dir / "effects/one.yaml", kEffects);
    WriteFile(dir / "effects/two.yaml", "\n\npop:\n  emitters: [{sprite: x, burst: 1, lifetime: 1, max: 1}]\n");
    auto err = library.LoadFolder(dir.string());
    ASSERT_TRUE(err);
    EXPECT_EQ(fs::path(err->file).filename(), "two.yaml");
    EXPECT_EQ(err->line, 3);
    EXPECT_NE(err->message.find("one.yaml:2"), std::string::npos) << err->ToString();
    EXPECT_EQ(library.EffectCount(), 0u);
    EXPECT_TRUE(library.LoadFolder((dir / "nowhere").string()) == std::nullopt);  // no folders: nothing to load
    EXPECT_TRUE(library.LoadControllers((dir / "nowhere").string()));             // asked for one: an error
}

// ---------------------------------------------------------------------------
// Particles

TEST_F(AnimWorld, BurstComesOnceAndEndsWithItsLifetime) {
    LoadFixtures();
    ParticlePlayer* p = MakePlayer(world.CreateObject("Fx"), "pop");
    // Having an effect is not enough: the player stays idle until Play is called.
    world.Step(0.05f);
    EXPECT_FALSE(p->IsPlaying());
    p->Play();
    world.Step(1.0f / 60);
    EXPECT_EQ(p->ParticleCount(), 12);
    EXPECT_TRUE(p->IsPlaying());
    // This ends about 0.42 s after the burst, still inside the lifetime of 0.5 s. The next run
    // goes on to about 0.57 s, when the particles are gone.
    Run(0.4f);
    EXPECT_EQ(p->ParticleCount(), 12);  // a burst is not repeated
    Run(0.15f);
    EXPECT_EQ(p->ParticleCount(), 0);
    EXPECT_FALSE(p->IsPlaying());
}

TEST_F(AnimWorld, StopLetsLiveParticlesFinishAndClearRemovesThem) {
    LoadFixtures();
    ParticlePlayer* p = MakePlayer(world.CreateObject("Steam"), "glow");
    p->Play();
    // Longer than the 0.3 s lifetime, so old particles are already dying while new ones come.
    Run(0.5f);
    const int live = p->ParticleCount();
    ASSERT_GT(live, 0);
    // glow loops and would not end by itself. After Stop the count may only fall, IsPlaying holds
    // while particles are left, and a lifetime later both are over.
    p->Stop();
    world.Step(1.0f / 60);
    EXPECT_GT(p->ParticleCount(), 0);
    EXPECT_LE(p->ParticleCount(), live);
    EXPECT_TRUE(p->IsPlaying());
    Run(0.3f);
    EXPECT_EQ(p->ParticleCount(), 0);
    EXPECT_FALSE(p->IsPlaying());

    p->Play();
    Run(0.2f);
    p->Clear();  // emission goes on
    EXPECT_EQ(p->ParticleCount(), 0);
    Run(0.1f);
    EXPECT_GT(p->ParticleCount(), 0);

    p->object().SetActive(false);  // switched off: stopped and emptied
    EXPECT_EQ(p->ParticleCount(), 0);
    EXPECT_FALSE(p->IsPlaying());
}

TEST_F(AnimWorld, ChildPlayersPlayStopAndCountWithTheirParent) {
    LoadFixtures();
    SceneObject* fx = world.CreateObject("Sparkles");
    ParticlePlayer* parent = MakePlayer(fx, "pop");
    ParticlePlayer* child = MakePlayer(world.CreateObject("Glints", fx), "trail");
    SceneObject* hidden = world.CreateObject("Hidden", fx);
    ParticlePlayer* inactive = MakePlayer(hidden, "pop");
    hidden->SetActive(false);
    world.Step(0.05f);

    // Play reaches the player on the child object but not the one on the inactive object.
    // ParticleCount is each player's own, 12 and 3 and not a sum, while the parent's IsPlaying
    // takes in its children.
    parent->Play();
    world.Step(1.0f / 60);
    EXPECT_EQ(parent->ParticleCount(), 12);
    EXPECT_EQ(child->ParticleCount(), 3);
    EXPECT_FALSE(inactive->IsPlaying());
    // The particles of pop are gone after 0.5 s and those of trail after 1.5 s. The second run
    // brings the total to about 1.6 s, past both.
    Run(0.6f);
    EXPECT_EQ(parent->ParticleCount(), 0);
    EXPECT_TRUE(parent->IsPlaying());  // its child still has particles
    EXPECT_TRUE(child->IsPlaying());
    Run(1.0f);
    EXPECT_FALSE(parent->IsPlaying());

    SceneObject* steamParent = world.CreateObject("Kettle");
    ParticlePlayer* a = MakePlayer(steamParent, "glow");
    ParticlePlayer* b = MakePlayer(world.CreateObject("Steam", steamParent), "glow");
    a->Play();
    Run(0.5f);
    // Both players loop, so the child can only have finished because Stop reached it too.
    a->Stop();
    Run(0.5f);
    EXPECT_FALSE(b->IsPlaying());  // stopped with its parent, then finished
    EXPECT_FALSE(a->IsPlaying());
}

TEST_F(AnimWorld, PlayOnStartPlaysWhenEnabled) {
    LoadFixtures();
    SceneObject* o = world.CreateObject("Radio");
    // Inactive before the player is added, so playOnStart is already set when the object is first
    // switched on.
    o->SetActive(false);
    ParticlePlayer* p = MakePlayer(o, "glow");
    p->playOnStart = true;
    world.Step(0.1f);
    EXPECT_FALSE(p->IsPlaying());
    o->SetActive(true);
    Run(0.2f);
    EXPECT_GT(p->ParticleCount(), 0);
}

// Steady frames of animators and a stream cost no allocation.
TEST_F(AnimWorld, SteadyFramesAllocateNothing) {
    LoadFixtures();
    for (int i = 0; i < 20; ++i) {
        SceneObject* head = world.CreateObject("Head");
        world.CreateObject("Eyes", head)->AddComponent<AnimTestView>();
        // Eyes is the first child made, so this builds Eyes/Lid, the path that the blink's
        // rotation track names.
        world.CreateObject("Lid", head->children()[0]);
        MakeAnimator(head, "face");
        MakePlayer(head, "glow")->Play();
    }
    // A warm-up longer than glow's particle lifetime, so the number of particles has levelled off
    // before counting starts. The counted second then takes in the wrap of the idle loop and the
    // end of glow's 1 s duration.
    Run(0.5f);
    test_support::AllocationProbe probe;
    Run(1.0f);
    EXPECT_EQ(probe.Count(), 0u);
}

#if ANIM_TESTS_DRAW
// Live particles go into the world list at the player's layer and order, around its object.
TEST_F(AnimWorld, ParticlesAreDrawnAtTheirLayerAndOrder) {
    engine::RenderSystem render;
    world.AddSystem(&render);
    // render lives in the test's body, but world belongs to the fixture and lives longer. The
    // guard is declared after render and so destroyed before it, which takes the pointer out of
    // the world in time, even when an ASSERT returns early.
    struct Unhook {
        engine::World& w;
        engine::System* s;
        ~Unhook() { w.RemoveSystem(s); }
    } unhook{world, &render};
    ASSERT_FALSE(render.LoadSortingLayers(std::string(PLAYSET_SOURCE_ROOT) + "/content/project/sorting_layers.yaml"));
    LoadFixtures();
    SceneObject* o = world.CreateObject("Fx");
    o->SetPosition({3, 2, -5});
    ParticlePlayer* p = MakePlayer(o, "pop");
    p->sortingLayerName = "Effects";
    p->sortingOrder = 7;
    p->Play();
    world.Step(1.0f / 60);
    render.BuildFrame(world);
    int drawn = 0;
    for (const auto& item : render.worldList().Items()) {
        // Items carry the player that made them as their tag, which keeps anything else in the
        // list out of the count.
        if (item.tag != p) continue;
        ++drawn;
        EXPECT_EQ(item.layer, render.SortingLayerIndex("Effects"));
        EXPECT_EQ(item.order, 7);
        EXPECT_EQ(item.position.z, -5.0f);
        // At speed 1, one frame takes a particle about 0.017 from the object at (3, 2). A limit of
        // 0.1 leaves room for that and still fails if the object's position is not added.
        EXPECT_LT(std::hypot(item.position.x - 3, item.position.y - 2), 0.1f);
        EXPECT_GT(item.size.x, 0.0f);
    }
    EXPECT_EQ(drawn, 12);
    // Switching the object off empties its player, so the list built next may hold none of its
    // items.
    o->SetActive(false);
    render.BuildFrame(world);
    for (const auto& item : render.worldList().Items()) EXPECT_NE(item.tag, p);
}
#endif

}  // namespace

namespace {

// The shipped controllers and effects load together: no bad file, no name used twice.
TEST(ShippedContent, LoadsAsOneLibrary) {
    AnimationLibrary library;
    auto err = library.LoadFolder(std::string(PLAYSET_SOURCE_ROOT) + "/content");
    // A failed load keeps nothing, so going on would only add misleading failures.
    ASSERT_FALSE(err) << err->ToString();
    EXPECT_TRUE(library.Has(engine::AssetKind::Animation, "lift_doors"));
    EXPECT_TRUE(library.Has(engine::AssetKind::Effect, "sparkles"));
    // Names are looked up within one kind of asset: sparkles is an effect and must not be found as
    // a sprite.
    EXPECT_FALSE(library.Has(engine::AssetKind::Sprite, "sparkles"));
}

}  // namespace
