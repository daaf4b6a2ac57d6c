// The three shapes of the small fixtures, one table each, covering every class built on
// it: toggles (tapped twice: on, then off), cycles (tapped round their states and once
// more), dispensers (tapped past their stock).

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/particle_player.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/environment/burner_hob.h"
#include "game/environment/cycle_fixtures.h"
#include "game/environment/dispenser_fixtures.h"
#include "game/environment/toggle_fixtures.h"
#include "game/props/prop_controller.h"
#include "game/world/persist/persist_props.h"
#include "game/world/state/persistence.h"
#include "tests/game/environment/fixture_world.h"

namespace {

using envtest::FixtureWorld;

// ---------------------------------------------------------------- toggles

class Toggles : public FixtureWorld {
public:
    bool Shown(const std::string& path) { return Obj(path).activeSelf(); }
    // Looks at the renderer's enabled flag. The lamp, the fireplace and the grill switch the
    // picture and leave its object active, so Shown() would not notice.
    bool ViewOn(const std::string& path) { return Get<engine::SpriteRenderer>(path).enabled(); }
    std::string Sprite(const std::string& path) { return Get<engine::SpriteRenderer>(path).sprite.name; }
    std::string Clip(const std::string& path) { return Get<engine::SoundSource>(path).clip.name; }
    // True only in the very frame the effect was started. Call it right after the tap, before
    // anything that steps the world, which includes EffectPlaysOn and AnimState.
    bool EffectStarted(const std::string& path) {
        return Get<engine::ParticlePlayer>(path).StartedFrame() == world().time().frameCount;
    }
    // Lets stopped effects die out (several seconds), then tells whether it still plays.
    bool EffectPlaysOn(const std::string& path) {
        // Three hundred steps are five seconds. The clock has moved on afterwards, so checks tied
        // to the frame of the tap belong before this call.
        Step(300);
        return Get<engine::ParticlePlayer>(path).IsPlaying();
    }
    std::string AnimState(const std::string& path) {
        // Steps one frame so that the animator can act on what the tap set before its state is
        // read. Like EffectPlaysOn, it ends the frame of the tap.
        Step();
        return Get<engine::Animator>(path).CurrentState();
    }
};

// The hob a burner fixture switches: notes BurnersTapped.
class Hob : public engine::Component, public game::BurnerHob {
    ENGINE_COMPONENT(Hob)
public:
    // Each call is kept in order; the burner row reads the last one to compare it with the state
    // just reached.
    std::vector<bool> tapped;
    void BurnersTapped(bool on) override { tapped.push_back(on); }
};

// One fixture, its scene and its checks. The test taps it twice, first away from startsOn and then
// back, and calls shows after each tap.
struct ToggleCase {
    const char* fixture;
    // Appended directly to "objects:", so it has to begin with a line break, as the raw strings
    // below do.
    const char* scene;  // the fixture is /F
    // Must agree with what the fixture makes of its scene, since the expected order of states
    // comes from it: false gives on, off and true gives off, on.
    bool startsOn;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get the
    // fixture as an argument. They may step the world, but only after their checks on the frame of
    // the tap.
    void (*shows)(Toggles& t, bool on);  // checks, right after the tap that made it `on`
};

// To add a fixture, name its object F, let one tap change its state and leave it in its starting
// state after two. The test does the tapping and the log handling; a row brings its scene and its
// checks.
const ToggleCase kToggles[] = {
    {"ENV_Lamp", R"(
- name: F
  components:
  - {type: Tap_Controller, triggerLamp: true}
  - {type: SoundSource, clip: tap_click}
  - {type: ENV_Lamp, mySpriteRenderer: '/F/Light:SpriteRenderer'}
  children:
  - {name: Light, components: [{type: SpriteRenderer, sprite: lamp, enabled: false}]}
)", false,
     [](Toggles& t, bool on) {
         // The click is expected for both directions, while the light follows the state.
         EXPECT_EQ(t.Get<game::ENV_Lamp>("/F").lampOn, on);
         EXPECT_EQ(t.ViewOn("/F/Light"), on);
         EXPECT_TRUE(t.SoundStarted("/F"));
     }},
    {"ENV_Window", R"(
- name: F
  components:
  - {type: Tap_Controller, triggerWindow: true}
  - {type: SpriteRenderer, sprite: apple}
  - {type: SoundSource, clip: tap_click}
  - {type: ENV_Window, openWindow: apple, closedWindow: bread, openClip: door_open, closeClip: door_close}
)", true,
     [](Toggles& t, bool on) {
         // The one row that starts on: the first tap shuts the window, giving bread and
         // door_close, and the second opens it again.
         EXPECT_EQ(t.Get<game::ENV_Window>("/F").windowOpen, on);
         EXPECT_EQ(t.Sprite("/F"), on ? "apple" : "bread");
         EXPECT_EQ(t.Clip("/F"), on ? "door_open" : "door_close");
         EXPECT_TRUE(t.SoundStarted("/F"));
     }},
    {"ENV_Radio", R"(
- name: F
  components:
  - {type: Tap_Controller, triggerRadio: true}
  - {type: SoundSource, clip: music_house, loop: true}
  - {type: ENV_Radio, myPE_01: '/F/Notes1:ParticlePlayer', myPE_02: '/F/Notes2:ParticlePlayer'}
  children:
  - {name: Notes1, components: [{type: ParticlePlayer, effect: sparkles}]}
  - {name: Notes2, components: [{type: ParticlePlayer, effect: hearts}]}
)", false,
     [](Toggles& t, bool on) {
         EXPECT_EQ(t.Get<game::ENV_Radio>("/F").isPlaying, on);
         // A reference, because the same source is asked several things. It stays valid while the
         // effects are stepped below, since nothing loads a new scene in between.
         auto& music = t.Get<engine::SoundSource>("/F");
         if (on) {
             EXPECT_TRUE(music.IsPlaying());
             EXPECT_TRUE(t.EffectStarted("/F/Notes1"));
             EXPECT_TRUE(t.EffectStarted("/F/Notes2"));
         } else {
             EXPECT_TRUE(music.IsPaused());  // paused, not stopped: it resumes where it was
             // The test steps a frame between the two taps, so the music has moved on from zero. A
             // source that had been rewound would fail here.
             EXPECT_GT(music.Time(), 0.0f);
             // Notes already in the air may outlive the tap, which is why the effects are judged
             // after five seconds and not at once.
             EXPECT_FALSE(t.EffectPlaysOn("/F/Notes1"));
             EXPECT_FALSE(t.EffectPlaysOn("/F/Notes2"));
         }
     }},
    {"ENV_Fireplace", R"(
- name: F
  components:
  - {type: Tap_Controller, triggerFireplace: true}
  - {type: ENV_Fireplace, mySpriteRenderer: '/F/Flame:SpriteRenderer'}
  children:
  - {name: Flame, components: [{type: SpriteRenderer, sprite: lamp, enabled: false}]}
)", false,
     [](Toggles& t, bool on) {
         EXPECT_EQ(t.Get<game::ENV_Fireplace>("/F").isOn, on);
         EXPECT_EQ(t.ViewOn("/F/Flame"), on);
     }},
    {"ENV_Grill", R"(
- name: F
  components:
  - {type: Tap_Controller, triggerGrill: true}
  - {type: SoundSource, clip: tap_click, loop: true}
  - {type: ENV_Grill, mySpriteRenderer: '/F/Cold:SpriteRenderer', myPE: '/F/Smoke:ParticlePlayer'}
  children:
  - {name: Cold, components: [{type: SpriteRenderer, sprite: bread}]}
  - {name: Smoke, components: [{type: ParticlePlayer, effect: steam}]}
)", false,
     [](Toggles& t, bool on) {
         EXPECT_EQ(t.Get<game::ENV_Grill>("/F").grillOn, on);
         EXPECT_EQ(t.ViewOn("/F/Cold"), !on);  // the cold grill shows while it is off
         auto& sizzle = t.Get<engine::SoundSource>("/F");
         // The sizzle is expected to stop outright: neither playing nor paused when off. The radio
         // differs, as it pauses and keeps its place.
         EXPECT_EQ(sizzle.IsPlaying(), on);
         EXPECT_FALSE(sizzle.IsPaused());
         if (on) { EXPECT_TRUE(t.EffectStarted("/F/Smoke")); }
         else { EXPECT_FALSE(t.EffectPlaysOn("/F/Smoke")); }
     }},
    {"ENV_Hob_Burners", R"(
- name: F
  components:
  - {type: Tap_Controller, triggerHob: true}
  - {type: Animator, controller: fixture_toggle}
  - {type: ENV_Hob_Burners, myHob: /Hob}
  children:
  - {name: Glow, components: [{type: SpriteRenderer, sprite: lamp}]}
- name: Hob
  components: [{type: Hob}]
)", false,
     [](Toggles& t, bool on) {
         EXPECT_EQ(t.Get<game::ENV_Hob_Burners>("/F").animationIsActive, on);
         // back() on an empty vector is undefined, so the list is checked first. A failing ASSERT
         // leaves this lambda only; the loop in the test goes on.
         ASSERT_FALSE(t.Get<Hob>("/Hob").tapped.empty());
         EXPECT_EQ(t.Get<Hob>("/Hob").tapped.back(), on);
         EXPECT_EQ(t.AnimState("/F"), on ? "On" : "Off");
     }},
    {"ENV_Bathtub", R"(
- name: F
  components:
  - {type: Tap_Controller, triggerBathtub: true}
  - {type: Animator, controller: fixture_toggle}
  - {type: ENV_Bathtub, myPE: '/F/Bubbles:ParticlePlayer'}
  children:
  - {name: Glow, components: [{type: SpriteRenderer, sprite: lamp}]}
  - {name: Bubbles, components: [{type: ParticlePlayer, effect: bubbles}]}
)", false,
     [](Toggles& t, bool on) {
         EXPECT_EQ(t.Get<game::ENV_Bathtub>("/F").bathtubIsActive, on);
         // The order matters here. The start of the bubbles is checked in the frame of the tap,
         // then AnimState steps one frame, and the long wait for the bubbles to end comes last.
         if (on) { EXPECT_TRUE(t.EffectStarted("/F/Bubbles")); }
         EXPECT_EQ(t.AnimState("/F"), on ? "On" : "Off");
         if (!on) { EXPECT_FALSE(t.EffectPlaysOn("/F/Bubbles")); }
     }},
    {"ENV_TriggerAnimation that can be switched off", R"(
- name: F
  components:
  - {type: Tap_Controller, triggerAnimation: true}
  - {type: Animator, controller: fixture_toggle}
  - {type: ENV_TriggerAnimation, canBeSwitchedOff: true}
  children:
  - {name: Glow, components: [{type: SpriteRenderer, sprite: lamp}]}
)", false,
     [](Toggles& t, bool on) {
         // With canBeSwitchedOff the second tap turns the animation off again. Without it the flag
         // stays false, as StatelessFixturesActOnEveryTap checks.
         EXPECT_EQ(t.Get<game::ENV_TriggerAnimation>("/F").animationIsActive, on);
         EXPECT_EQ(t.AnimState("/F"), on ? "On" : "Off");
     }},
    {"ENV_TriggerPE", R"(
- name: F
  components:
  - {type: Tap_Controller, triggerPE: true}
  - {type: SoundSource, clip: sparkle, loop: true}
  - {type: ParticlePlayer, effect: sparkles}
  - {type: ENV_TriggerPE, MyPE: '/F:ParticlePlayer', MySE: '/F:SoundSource'}
)", false,
     [](Toggles& t, bool on) {
         EXPECT_EQ(t.Get<game::ENV_TriggerPE>("/F").isActive, on);
         // The clip loops, so it cannot run out by itself: its not playing after the second tap
         // comes from the fixture.
         EXPECT_EQ(t.Get<engine::SoundSource>("/F").IsPlaying(), on);
         if (on) { EXPECT_TRUE(t.EffectStarted("/F")); }
         else { EXPECT_FALSE(t.EffectPlaysOn("/F")); }
     }},
    {"ENV_XmasTree", R"(
- name: F
  components:
  - {type: Tap_Controller, triggerXmasTree: true}
  - {type: SoundSource, clip: sparkle}
  - {type: ENV_XmasTree, Lights: /F/Lights}
  children:
  - {name: Lights, active: false}
)", false,
     [](Toggles& t, bool on) {
         EXPECT_EQ(t.Get<game::ENV_XmasTree>("/F").lightsOn, on);
         EXPECT_EQ(t.Shown("/F/Lights"), on);
         EXPECT_TRUE(t.SoundStarted("/F"));
     }},
    {"ENV_Bin", R"(
- name: F
  tag: Bin
  components:
  - {type: Tap_Controller, triggerBin: true}
  - {type: SpriteRenderer, sprite: bread}
  - {type: SoundSource, clip: tap_click}
  - {type: CircleCollider, radius: 0.6, enabled: false}
  - {type: ENV_Bin, closedLid: bread, openLid: apple, triggerCollider: '/F:CircleCollider', openClip: door_open,
     closeClip: door_close}
)", false,
     [](Toggles& t, bool on) {
         EXPECT_EQ(t.Get<game::ENV_Bin>("/F").binOpen, on);
         EXPECT_EQ(t.Sprite("/F"), on ? "apple" : "bread");
         // Clip and lid change together, and the source is loaded with tap_click, so either name
         // shows that the bin has set the clip.
         EXPECT_EQ(t.Clip("/F"), on ? "door_open" : "door_close");
         EXPECT_TRUE(t.SoundStarted("/F"));
         EXPECT_EQ(t.Get<engine::CircleCollider>("/F").enabled(), on);  // catches props only while open
     }},
    {"ENV_Walternate", R"(
- name: F
  components:
  - {type: Tap_Controller, triggerAlternateGO: true}
  - {type: SoundSource, clip: tap_click}
  - {type: ENV_Walternate, RedLightGO: /F/Red, GreenLightGO: /F/Green, mySE: '/F:SoundSource'}
  children:
  - {name: Red}
  - {name: Green, active: false}
)", false,
     [](Toggles& t, bool on) {
         using Colour = game::ENV_Walternate::LightColour;
         // On stands for green in this row. The scene starts with red shown, which matches
         // startsOn false, and exactly one light is expected after each tap.
         EXPECT_EQ(t.Get<game::ENV_Walternate>("/F").currentColour, on ? Colour::green : Colour::red);
         EXPECT_EQ(t.Shown("/F/Green"), on);
         EXPECT_EQ(t.Shown("/F/Red"), !on);
         // The log is cleared before each tap, so this line has to come from the present tap and
         // not from the one before.
         EXPECT_TRUE(t.Logged(on ? "go green" : "go red"));
         EXPECT_TRUE(t.SoundStarted("/F"));
     }},
};

TEST_F(Toggles, EachTapFlipsTheStateAndShowsIt) {
    // The burner row's scene names the type Hob, so it is registered once before any row is
    // loaded.
    world().types().Add<Hob>();
    for (const ToggleCase& c : kToggles) {
        SCOPED_TRACE(c.fixture);
        Load(std::string("objects:") + c.scene);
        // A lamp starts off, so the values are true, then false; the window starts open, so they
        // are false, then true. The fixture thus ends each row in the state it began with.
        for (bool on : {!c.startsOn, c.startsOn}) {
            SCOPED_TRACE(on ? "turned on" : "turned off");
            // Drops the messages of the load and of the tap before, so the checks that read the
            // log see what this tap wrote.
            engine::Log::Clear();
            Tap("/F");
            c.shows(*this, on);
            Step();
        }
        // The text after << is built only when the check fails. The log then holds at least the
        // error, so back() has something to return.
        EXPECT_FALSE(Logged("ERROR")) << engine::Log::Messages().back().text;
    }
}

TEST_F(Toggles, StatelessFixturesActOnEveryTap) {
    Load(R"(objects:
- name: Anim
  components:
  - {type: Tap_Controller, triggerAnimation: true}
  - {type: Animator, controller: fixture_wiggle}
  - {type: ENV_TriggerAnimation}
- name: SE
  components:
  - {type: Tap_Controller, triggerSE: true}
  - {type: SoundSource, clip: tap_click}
  - {type: ENV_SE}
)");
    // Two rounds, because one could not tell a fixture that acts on each tap from one that would
    // need a tap in between to switch off.
    for (int tap = 0; tap < 2; ++tap) {
        Tap("/Anim");
        Tap("/SE");
        EXPECT_TRUE(SoundStarted("/SE"));
        // Without canBeSwitchedOff the flag is not raised by a tap, so the next tap finds nothing
        // to turn off and starts the animation again.
        EXPECT_FALSE(Get<game::ENV_TriggerAnimation>("/Anim").animationIsActive);
        Step();
        EXPECT_EQ(Get<engine::Animator>("/Anim").CurrentState(), "Wiggle") << "tap " << tap;
        // A second between the rounds gives the wiggle time to run before the next tap.
        Step(60);
    }
}

// ---------------------------------------------------------------- cycles

class Cycles : public FixtureWorld {};

// One fixture with the pictures, sounds and angles expected from tap to tap. The starting state is
// not a row of its own: taps begins with what the first tap shows.
struct CycleCase {
    const char* fixture;
    const char* scene;  // the fixture is /F, its picture /F, its sound /F
    // What each tap shows, in order: the sprite ("" none), the sound, the needle's angle.
    struct Shown {
        // An empty name skips the sprite check, which the luggage scales need because their object
        // has no SpriteRenderer.
        const char* sprite;
        // Compared exactly, so false means that no sound may start, as when the bowling pins go up
        // again.
        bool sound;
        // The z angle of the fixture's own object in degrees. Only the scales turn; the zeros of
        // the other rows check that those fixtures stay upright.
        float needle;
    };
    // Most rows hold one tap more than the cycle has states, to show that it comes round. The
    // looper without a sound stops after its three.
    std::vector<Shown> taps;
};

// Two ways of counting meet here. The looper moves on and then shows, so from apple its first tap
// gives bread. The number counter shows and then moves on: its first tap gives apple from count 0,
// the sixth carrot, and the seventh apple again. The scales turn back by 90 degrees a tap, from 0
// to 270, 180, 90 and 0.
const CycleCase kCycles[] = {
    {"ENV_BowlingLane", R"(
- name: F
  components:
  - {type: Tap_Controller, triggerBowlingLane: true}
  - {type: SpriteRenderer, sprite: apple}
  - {type: SoundSource, clip: tap_click}
  - {type: ENV_BowlingLane, currentState: 2, FullPins: apple, Spare: bread, Strike: cheese}
)",
     // created at 0 whatever the scene says; the pins go up again without a sound
     {{"bread", true, 0}, {"cheese", true, 0}, {"apple", false, 0}, {"bread", true, 0}}},
    {"ENV_GrowingPlant", R"(
- name: F
  components:
  - {type: Tap_Controller, triggerPlant: true}
  - {type: SpriteRenderer, sprite: apple}
  - {type: SoundSource, clip: tap_click}
  - {type: ENV_GrowingPlant, firstLeaves: apple, secondLeaves: bread, fullyGrown: cheese}
)",
     // starts at 1: second leaves, the full plant, the first leaves
     {{"bread", true, 0}, {"cheese", true, 0}, {"apple", true, 0}, {"bread", true, 0}}},
    {"ENV_Looper", R"(
- name: F
  components:
  - {type: Tap_Controller, triggerLoopedSpriteSwap: true}
  - {type: SpriteRenderer, sprite: apple}
  - {type: SoundSource, clip: tap_click}
  - {type: ENV_Looper, hasSoundEffect: true, sprite01: apple, sprite02: bread, sprite03: cheese}
)",
     {{"bread", true, 0}, {"cheese", true, 0}, {"apple", true, 0}, {"bread", true, 0}}},
    {"ENV_Looper without a sound", R"(
- name: F
  components:
  - {type: Tap_Controller, triggerLoopedSpriteSwap: true}
  - {type: SpriteRenderer, sprite: apple}
  - {type: SoundSource, clip: tap_click}
  - {type: ENV_Looper, sprite01: apple, sprite02: bread, sprite03: cheese}
)",
     {{"bread", false, 0}, {"cheese", false, 0}, {"apple", false, 0}}},
    {"ENV_LuggageScales", R"(
- name: F
  components:
  - {type: Tap_Controller, triggerScales: true}
  - {type: SoundSource, clip: tap_click}
  - {type: ENV_LuggageScales, mySE: '/F:SoundSource'}
)",
     {{"", true, 270}, {"", true, 180}, {"", true, 90}, {"", true, 0}, {"", true, 270}}},
    {"ENV_NumberCounter", R"(
- name: F
  components:
  - {type: Tap_Controller, triggerNumberCounter: true}
  - {type: SpriteRenderer, sprite: apple}
  - {type: SoundSource, clip: tap_click}
  - {type: ENV_NumberCounter, numberImages: [apple, bread, cheese, egg, fish, carrot]}
)",
     {{"apple", true, 0}, {"bread", true, 0}, {"cheese", true, 0}, {"egg", true, 0}, {"fish", true, 0},
      {"carrot", true, 0}, {"apple", true, 0}, {"bread", true, 0}}},
};

TEST_F(Cycles, EachTapShowsTheNextStateAndTheCycleComesRound) {
    for (const CycleCase& c : kCycles) {
        SCOPED_TRACE(c.fixture);
        Load(std::string("objects:") + c.scene);
        for (size_t i = 0; i < c.taps.size(); ++i) {
            SCOPED_TRACE("tap " + std::to_string(i + 1));
            // The taps of a row follow one another in one loaded scene, so each builds on the
            // state the one before left; a wrong step also shows in the taps after it.
            Tap("/F");
            const auto& want = c.taps[i];
            if (*want.sprite) { EXPECT_EQ(Get<engine::SpriteRenderer>("/F").sprite.name, want.sprite); }
            EXPECT_EQ(SoundStarted("/F"), want.sound);
            // Angles are expected in the range from 0 up to 360, so the first tap on the scales
            // reads 270 and not -90.
            EXPECT_NEAR(Obj("/F").localEulerDegrees().z, want.needle, 0.01f);
            Step();
        }
        EXPECT_FALSE(Logged("ERROR"));
    }
}

TEST_F(Cycles, AStateOutsideTheTableStartsTheCycleAgain) {
    Load(R"(objects:
- name: F
  components:
  - {type: Tap_Controller, triggerNumberCounter: true}
  - {type: SpriteRenderer, sprite: apple}
  - {type: ENV_NumberCounter, Counter: 9, numberImages: [apple, bread, cheese, egg, fish, carrot]}
- name: Short
  components:
  - {type: Tap_Controller, triggerNumberCounter: true}
  - {type: SpriteRenderer, sprite: apple}
  - {type: ENV_NumberCounter, Counter: 2, numberImages: [apple, bread]}
- name: Scales
  components:
  - {type: Tap_Controller, triggerScales: true}
  - {type: ENV_LuggageScales, weightValue: -3}
)");
    // Count 9 lies outside the six numbers. The tap logs the error and starts over within the same
    // tap: it shows number 0, apple, and leaves the count at 1.
    Tap("/F");
    EXPECT_TRUE(Logged("ERROR INSIDE : ENV_NumberCounter > UpdateCounter()"));
    EXPECT_EQ(Get<engine::SpriteRenderer>("/F").sprite.name, "apple");
    // The sprite was apple from the start, so it is this count that proves the restart.
    EXPECT_EQ(Get<game::ENV_NumberCounter>("/F").Counter, 1);
    // a list shorter than six: the missing number is logged, nothing read past the list
    engine::Log::Clear();
    // Count 2 is valid for the counter but past this list of two. The message names the index, the
    // old picture stays, and the count still moves on to 3.
    Tap("/Short");
    EXPECT_TRUE(Logged("no number image 2"));
    EXPECT_EQ(Get<engine::SpriteRenderer>("/Short").sprite.name, "apple");
    EXPECT_EQ(Get<game::ENV_NumberCounter>("/Short").Counter, 3);
    Tap("/Scales");
    // From -3 the scales behave as if they stood at the start: the first tap turns them to 270 and
    // leaves the value at 1. They have no sound source here and still have to turn.
    EXPECT_NEAR(Obj("/Scales").localEulerDegrees().z, 270, 0.01f);
    EXPECT_EQ(Get<game::ENV_LuggageScales>("/Scales").weightValue, 1);
}

// ---------------------------------------------------------------- dispensers

class Dispensers : public FixtureWorld {};

// PERSISTENCE with the six kept tickets and documents, and the items of the duck machine.
const char* kMachines = R"(objects:
- name: GameState
  components:
  - {type: PERSISTENCE, ticketMachineCounter: 3, firstTicket: /GameState/T1, secondTicket: /GameState/T2,
     thirdTicket: /GameState/T3, fourthTicket: /GameState/T4, fifthTicket: /GameState/T5, sixthTicket: /GameState/T6,
     firstDoc: /GameState/D1, secondDoc: /GameState/D2, thirdDoc: /GameState/D3, fourthDoc: /GameState/D4,
     fifthDoc: /GameState/D5, sixthDoc: /GameState/D6}
  children:
  - {name: T1}
  - {name: T2}
  - {name: T3}
  - {name: T4}
  - {name: T5}
  - {name: T6}
  - {name: D1}
  - {name: D2}
  - {name: D3}
  - {name: D4}
  - {name: D5}
  - {name: D6}
- name: Tickets
  components:
  - {type: Tap_Controller, triggerTicketMachine: true}
  - {type: SoundSource, clip: tap_click}
  - {type: ENV_TicketMachine, ticketDispenserPosition: [5, 1, 0]}
- name: Printer
  components:
  - {type: Tap_Controller, triggerPrinter: true}
  - {type: SoundSource, clip: tap_click}
  - {type: ENV_Printer, printerPosition: [6, 1, 0]}
- name: Ducks
  components:
  - {type: Tap_Controller, triggerDuckMachine: true}
  - {type: SoundSource, clip: tap_click}
  - {type: ENV_DuckMachine, duckCounter: 4, duckDispenserPosition: [7, 1, 0],
     Ducks: [/Ducks/K1, /Ducks/K2, /Ducks/K3, /Ducks/K4, /Ducks/K5]}
  children:
  - {name: K1}
  - {name: K2}
  - {name: K3}
  - {name: K4}
  - {name: K5}
)";

// One machine with the items it has left. The test taps once for each item from firstItem to
// lastItem and once more when the machine is empty.
struct DispenserCase {
    const char* machine;
    const char* itemPrefix;  // item i is <prefix><i>, 1-based
    // Follows from the count the machine begins with: three tickets already issued make the fourth
    // the next one.
    int firstItem;           // the first item it issues
    int lastItem;            // the last one before it is empty
    // Different for each machine (5, 6 and 7), so an item put out at another machine's place fails
    // the position check.
    float x;                 // the dispenser position's x
    // Gives the address of the machine's count inside the store, so that the loop can read it
    // afresh after each tap.
    int* (*keptCount)(game::PERSISTENCE& store);  // nullptr: nothing kept for the run
};

TEST_F(Dispensers, EachTapIssuesTheNextItemUntilTheMachineIsEmpty) {
    const DispenserCase cases[] = {
        // takes up the run's count: three tickets were issued before
        {"/Tickets", "/GameState/T", 4, 6, 5, [](game::PERSISTENCE& s) { return &s.ticketMachineCounter; }},
        {"/Printer", "/GameState/D", 1, 6, 6, [](game::PERSISTENCE& s) { return &s.printerCounter; }},
        // starts again at the first duck each load, whatever the scene says
        {"/Ducks", "/Ducks/K", 1, 5, 7, nullptr},
    };
    Load(kMachines);
    // Taken once for the whole test. The scene is not loaded again below, so the reference stays
    // good across the three machines.
    game::PERSISTENCE& store = Get<game::PERSISTENCE>("/GameState");
    for (const DispenserCase& c : cases) {
        SCOPED_TRACE(c.machine);
        // Runs one past the last item. For the tickets that is 4, 5, 6 and then 7, where the tap
        // finds the machine empty.
        for (int item = c.firstItem; item <= c.lastItem + 1; ++item) {
            SCOPED_TRACE("item " + std::to_string(item));
            const bool issues = item <= c.lastItem;
            Tap(c.machine);
            // The sound goes with an item: the tap on the empty machine has to stay silent.
            EXPECT_EQ(SoundStarted(c.machine), issues);
            if (issues) {
                // The kept object itself is moved to the dispenser, so it is still found under its
                // old path and only its position tells that it was issued.
                EXPECT_NEAR(Obj(c.itemPrefix + std::to_string(item)).position().x, c.x, 1e-4f);
                // The store counts items issued, which equals the item's number counted from 1:
                // after the fourth ticket it holds 4.
                if (c.keptCount) { EXPECT_EQ(*c.keptCount(store), item); }
            }
            Step();
        }
    }
    EXPECT_TRUE(Get<game::ENV_TicketMachine>("/Tickets").machineEmpty);
    EXPECT_TRUE(Get<game::ENV_DuckMachine>("/Ducks").machineEmpty);
    // the duck machine keeps nothing for the run, and leaves the ticket count alone
    EXPECT_EQ(store.ticketMachineCounter, 6);
    // Running empty is an ordinary end and must not be logged as an error.
    EXPECT_FALSE(Logged("ERROR"));
}

TEST_F(Dispensers, ABadCountOrAMissingItemNeverReadsPastTheList) {
    Load(R"(objects:
- name: GameState
  components: [{type: PERSISTENCE, ticketMachineCounter: 9, printerCounter: -4, firstDoc: /GameState/D1}]
  children: [{name: D1}]
- name: Tickets
  components:
  - {type: Tap_Controller, triggerTicketMachine: true}
  - {type: ENV_TicketMachine}
- name: Printer
  components:
  - {type: Tap_Controller, triggerPrinter: true}
  - {type: ENV_Printer, printerPosition: [6, 1, 0]}
)");
    Tap("/Tickets");  // a kept count past the six: empty
    EXPECT_TRUE(Get<game::ENV_TicketMachine>("/Tickets").machineEmpty);
    // The kept count of 9 is brought down to 6, the number of tickets there are.
    EXPECT_EQ(Get<game::ENV_TicketMachine>("/Tickets").ticketCounter, 6);
    // The kept count of -4 is treated as 0, so the first document comes out and the count becomes
    // 1.
    Tap("/Printer");  // below zero: starts at the first document
    EXPECT_NEAR(Obj("/GameState/D1").position().x, 6, 1e-4f);
    Tap("/Printer");  // the second document is missing: logged, not counted
    // The index in the message counts from 0, so "no item 1" is the second document, which the
    // scene leaves unset.
    EXPECT_TRUE(Logged("ERROR INSIDE : ENV_Printer > IssueDocument() no item 1"));
    // The failed tap does not use up a number: the count stays at 1, so a further tap would try
    // the same document again.
    EXPECT_EQ(Get<game::ENV_Printer>("/Printer").printerCounter, 1);
}

// The water cooler's cups are props from then on: kept in PERSIST_PROPS, under the props'
// parent, in the scene they were made in.
TEST_F(Dispensers, AWaterCoolerServesPairsOfCupsWhileCupsAreLeft) {
    // A format text whose %d is the number of cups left. Both cups are inactive, and the left one
    // is tilted by 30 degrees, so the checks below can tell a served cup from its template.
    const char* scene = R"(objects:
- name: GameState
  components:
  - {type: PERSISTENCE, PropsParent: /GameState/PropsParent}
  - {type: PERSIST_PROPS}
  children: [{name: PropsParent}]
- name: Cooler
  components:
  - {type: Tap_Controller, triggerWaterCooler: true}
  - {type: SoundSource, clip: tap_click}
  - {type: ENV_WaterCooler, remainingCups: %d, leftCup: /Cups/Left, rightCup: /Cups/Right, mySE: '/Cooler:SoundSource'}
- name: Cups
  children:
  - template: templates/props/mug.yaml
    name: Left
    active: false
    position: [1, 0, 0]
    rotation: [0, 0, 30]
  - template: templates/props/mug.yaml
    name: Right
    active: false
    position: [2, 0, 0]
)";
    // A tap serves a pair as long as at least one cup is left. From 3 cups the first tap leaves 1,
    // the second still serves two and leaves 0, and the third serves nothing: two serves. From 2
    // cups there is one serve, from 0 none.
    const struct {
        int cups;
        int serves;
    } cases[] = {{3, 2}, {2, 1}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cups) + " cups");
        char text[2048];
        std::snprintf(text, sizeof text, scene, c.cups);
        // Each case begins afresh, because the number of kept props is compared with this case's
        // serves alone.
        Restart();
        Load(text, 3);
        auto& cooler = Get<game::ENV_WaterCooler>("/Cooler");
        // Three taps are one more than the largest number of serves, so each case also taps a
        // cooler with no cups left.
        for (int tap = 0; tap < 3; ++tap) {
            Tap("/Cooler");
            // An odd number must not take the count below zero: from 1 cup, a pair served leaves 0
            // and not -1.
            EXPECT_GE(cooler.remainingCups, 0);
            Step();
        }
        auto& kept = game::PERSIST_PROPS::instance->allProps;
        // Stops the test on a wrong size. The indexing below needs at least two entries, as size()
        // - 2 is unsigned and would wrap round to a huge index.
        ASSERT_EQ(kept.size(), static_cast<size_t>(2 * c.serves));
        if (c.serves == 0) continue;
        // The left cup is added before the right one, so the newest pair is the last two entries.
        // After two serves these are entries 2 and 3, the pair the cooler still points to.
        engine::SceneObject* left = kept[kept.size() - 2].get();
        engine::SceneObject* right = kept.back().get();
        ASSERT_TRUE(left && right);
        EXPECT_EQ(left, cooler.newLeftCup.get());
        EXPECT_EQ(right, cooler.newRightCup.get());
        EXPECT_TRUE(left->activeSelf());
        EXPECT_TRUE(right->activeSelf());  // both made from switched-off templates, both seen
        EXPECT_EQ(left->parent(), &Obj("/GameState/PropsParent"));
        EXPECT_NEAR(left->position().x, 1, 1e-4f);
        // The template is tilted by 30 degrees but the served cup stands upright, so the rotation
        // is not carried over, while the position above is.
        EXPECT_NEAR(left->localEulerDegrees().z, 0, 0.01f);
        // The scene was loaded with index 3, and the new cup has to carry that number as the level
        // it belongs to.
        EXPECT_EQ(left->GetComponent<game::Prop_Controller>()->propIsOnLevel, 3);
    }
}

}  // namespace
