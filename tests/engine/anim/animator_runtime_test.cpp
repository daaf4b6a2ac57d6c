/*
 * Drives an AnimatorRuntime from small controller texts and checks what comes out. A typical test
 * parses a text with Load, sets triggers or bools, advances time with Update, and then compares
 * the state name and normalised time, or the events and values that Update handed to an
 * AnimatorOutput. Parameters set before an Update are acted on within it, and time left over after
 * a clip's end is spent in the next state, which is why many expected numbers are sums of the
 * steps.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animator_runtime.h"
#include "tests/support/alloc_counter.h"

namespace {

using engine::anim::AnimatedValue;
using engine::anim::AnimationEventDef;
using engine::anim::AnimatorControllerDef;
using engine::anim::AnimatorOutput;
using engine::anim::AnimatorRuntime;
using engine::anim::AnimProperty;

// Returns the first controller in the text, or null when nothing was parsed. A parse error is
// reported without stopping the test, so a null can reach the caller. The message is evaluated
// only on failure, so err is not dereferenced while it is empty.
std::shared_ptr<const AnimatorControllerDef> Load(const std::string& text) {
    std::vector<std::shared_ptr<const AnimatorControllerDef>> defs;
    auto err = engine::anim::ParseAnimatorControllers(text, "fixture.yaml", defs);
    EXPECT_FALSE(err) << err->ToString();
    return defs.empty() ? nullptr : defs.front();
}

// Keeps what an Update reports, in order of arrival. The hook runs after the name is stored and
// while Update is still in progress, so a test can call back into the runtime from there.
struct Recorder : AnimatorOutput {
    std::vector<std::string> events;
    std::vector<AnimatedValue> values;
    std::function<void(const AnimationEventDef&)> onEvent;

    void OnEvent(const AnimationEventDef& e) override {
        events.push_back(e.function);
        if (onEvent) onEvent(e);
    }
    void OnValue(const AnimatedValue& v) override { values.push_back(v); }
    // Searches from the newest value back, so after several updates the latest sample wins. The
    // pointer goes into values and must not be used after the next push or clear.
    const AnimatedValue* Last(std::string_view path, AnimProperty p) const {
        for (auto it = values.rbegin(); it != values.rend(); ++it)
            if (it->path == path && it->property == p) return &*it;
        return nullptr;
    }
};

// ---------------------------------------------------------------------------
// Events

struct EventCase {
    const char* name;
    bool loop;
    float eventTime;
    float dt;
    int steps;
    int expected;
};

class EventFiring : public ::testing::TestWithParam<EventCase> {};

TEST_P(EventFiring, FiresOncePerCrossing) {
    const EventCase& c = GetParam();
    // The clip is one second long, so a looping case passes one wrap for each second of total
    // time.
    auto def = Load(std::string("c:\n  default: S\n  states: {S: {clip: k}}\n  clips:\n    k:\n      length: 1\n") +
                    "      loop: " + (c.loop ? "true" : "false") + "\n      events: [{t: " +
                    std::to_string(c.eventTime) + ", call: Ping}]\n");
    ASSERT_TRUE(def);
    AnimatorRuntime rt(def);
    Recorder out;
    for (int i = 0; i < c.steps; ++i) rt.Update(c.dt, out);
    EXPECT_EQ(static_cast<int>(out.events.size()), c.expected);
}

// An event that a step lands on is touched by two steps, at the end of one and the start of the
// next, and must be reported by just one of them. The late event at 0.9 with steps of 0.4 is
// crossed by the third step (0.8 to 1.2) and the fifth (1.6 to 2.0), hence 2. An event at zero
// fires on entering and at the wraps at 1 and 2 seconds, hence 3. One step of five loops still
// fires its event just once.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventFiring,
    ::testing::Values(EventCase{"small_steps", false, 0.5f, 1.0f / 60, 120, 1},
                      EventCase{"half_second_steps_land_on_it", false, 0.5f, 0.5f, 4, 1},
                      EventCase{"quarter_steps_land_on_it", false, 0.5f, 0.25f, 8, 1},
                      EventCase{"one_big_step_crosses_it", false, 0.5f, 2.0f, 1, 1},
                      EventCase{"at_time_zero_fires_on_entering", false, 0.0f, 1.0f / 60, 60, 1},
                      EventCase{"at_the_clip_end", false, 1.0f, 0.25f, 8, 1},
                      EventCase{"loop_small_steps_three_loops", true, 0.5f, 1.0f / 60, 180, 3},
                      EventCase{"loop_steps_land_on_it_and_on_the_wrap", true, 0.5f, 0.25f, 12, 3},
                      EventCase{"loop_wrap_crosses_late_event", true, 0.9f, 0.4f, 5, 2},
                      EventCase{"loop_event_at_zero_each_wrap", true, 0.0f, 0.25f, 8, 3},
                      EventCase{"loop_step_of_five_loops_fires_once", true, 0.5f, 5.0f, 1, 1}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(AnimatorEvents, CarryArgumentsAndFireInTimeOrder) {
    auto def = Load(R"(
c:
  default: S
  states: {S: {clip: k}}
  clips:
    k:
      length: 1
      events:
        - {t: 0.6, call: B, string: "hello"}
        - {t: 0.2, call: A, int: 3}
)");
    AnimatorRuntime rt(def);
    std::vector<std::pair<std::string, std::string>> seen;
    Recorder out;
    out.onEvent = [&](const AnimationEventDef& e) {
        seen.emplace_back(e.function, e.arg.kind == engine::anim::EventArg::Kind::Int ? std::to_string(e.arg.intValue)
                                                                                      : e.arg.text);
    };
    // One step over the whole clip reaches both events, so their order comes from their times, 0.2
    // before 0.6, although the text lists B first.
    rt.Update(1.0f, out);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(std::string("A"), std::string("3")));
    EXPECT_EQ(seen[1], std::make_pair(std::string("B"), std::string("hello")));
}

// ---------------------------------------------------------------------------
// Transitions

constexpr const char* kDoor = R"(
door:
  triggers: [Open, Close]
  default: Closed
  states:
    Closed: {}
    Opening: {clip: opening}
    Open: {}
    Closing: {clip: closing}
  transitions:
    - {from: Closed, to: Opening, trigger: Open}
    - {from: Opening, to: Open, exit: true}
    - {from: Open, to: Closing, trigger: Close}
    - {from: Closing, to: Closed, exit: true}
  clips:
    opening: {length: 0.4, events: [{t: 0.4, call: Opened}]}
    closing: {length: 0.3, events: [{t: 0, call: ClosingStarted}]}
)";

TEST(AnimatorTriggers, TransitionConsumesTheTrigger) {
    AnimatorRuntime rt(Load(kDoor));
    Recorder out;
    EXPECT_EQ(rt.CurrentStateName(), "Closed");
    ASSERT_TRUE(rt.SetTrigger("Open"));
    // The transition is taken at the start of the step, so the whole 0.1 s counts in Opening: 0.1
    // / 0.4 = 0.25.
    rt.Update(0.1f, out);
    EXPECT_EQ(rt.CurrentStateName(), "Opening");
    EXPECT_FALSE(rt.IsTriggerSet("Open"));
    EXPECT_NEAR(rt.NormalizedTime(), 0.25f, 1e-5f);
}

TEST(AnimatorTriggers, UnusableTriggerWaitsUntilATransitionTakesIt) {
    AnimatorRuntime rt(Load(kDoor));
    Recorder out;
    rt.SetTrigger("Open");
    rt.Update(0.1f, out);
    rt.SetTrigger("Close");  // no Opening -> Closing transition: it waits
    rt.Update(0.1f, out);
    EXPECT_EQ(rt.CurrentStateName(), "Opening");
    EXPECT_TRUE(rt.IsTriggerSet("Close"));
    // The clip ends at 0.4; the 0.05 s left over carries through Open into Closing.
    rt.Update(0.25f, out);
    EXPECT_EQ(rt.CurrentStateName(), "Closing");
    EXPECT_FALSE(rt.IsTriggerSet("Close"));
    EXPECT_NEAR(rt.NormalizedTime(), 0.05f / 0.3f, 1e-4f);
    // Opened sits exactly at the end of its clip and ClosingStarted at the start of the next, so
    // neither may be lost or swapped when one step spans both.
    EXPECT_EQ(out.events, (std::vector<std::string>{"Opened", "ClosingStarted"}));
}

TEST(AnimatorTriggers, ResetTriggerCancelsAWaitingTrigger) {
    AnimatorRuntime rt(Load(kDoor));
    Recorder out;
    rt.SetTrigger("Open");
    rt.Update(0.1f, out);
    rt.SetTrigger("Close");
    EXPECT_TRUE(rt.ResetTrigger("Close"));
    // Opening has 0.3 s to go, which leaves 0.7 s. With Close still waiting, that would be enough
    // to run through Closing and back to Closed.
    rt.Update(1.0f, out);
    EXPECT_EQ(rt.CurrentStateName(), "Open");
}

TEST(AnimatorTriggers, UnknownOrWrongKindNamesAreRefused) {
    AnimatorRuntime rt(Load(R"(
c:
  triggers: [Go]
  bools: {On: true}
  default: S
  states: {S: {}}
)"));
    // Go is a trigger and On a bool, and a setter takes only names of its own kind. The last three
    // checks show that the refused calls changed nothing and that GetBool answers false for a
    // trigger.
    EXPECT_FALSE(rt.SetTrigger("Nope"));
    EXPECT_FALSE(rt.SetTrigger("On"));
    EXPECT_FALSE(rt.ResetTrigger("On"));
    EXPECT_FALSE(rt.SetBool("Go", true));
    EXPECT_FALSE(rt.SetBool("Nope", true));
    EXPECT_FALSE(rt.GetBool("Go"));
    EXPECT_TRUE(rt.GetBool("On"));
    EXPECT_FALSE(rt.IsTriggerSet("Go"));
}

TEST(AnimatorTriggers, AnyStateTriggerRestartsTheStateItLeadsTo) {
    AnimatorRuntime rt(Load(R"(
head:
  triggers: [Blink]
  default: Idle
  states: {Idle: {}, Blink: {clip: blink}}
  transitions:
    - {from: any, to: Blink, trigger: Blink}
    - {from: Blink, to: Idle, exit: true}
  clips:
    blink: {length: 0.2, events: [{t: 0, call: Closed}]}
)"));
    Recorder out;
    rt.SetTrigger("Blink");
    rt.Update(0.1f, out);
    rt.SetTrigger("Blink");
    // The state restarts although it is already Blink: 0.05 / 0.2 = 0.25, where running on would
    // give 0.75. Entering again also fires the event at zero a second time, hence two events.
    rt.Update(0.05f, out);
    EXPECT_EQ(rt.CurrentStateName(), "Blink");
    EXPECT_NEAR(rt.NormalizedTime(), 0.25f, 1e-5f);
    EXPECT_EQ(out.events.size(), 2u);
    rt.Update(0.2f, out);
    EXPECT_EQ(rt.CurrentStateName(), "Idle");
}

constexpr const char* kSleeper = R"(
doll:
  bools: {Asleep: false, Hidden: false}
  default: Awake
  states:
    Awake: {clip: awake}
    Sleeping: {clip: sleeping}
    Gone: {clip: gone}
  transitions:
    - {from: any, to: Gone, bool: Hidden}
    - {from: Awake, to: Sleeping, bool: Asleep, value: true}
    - {from: Sleeping, to: Awake, bool: Asleep, value: false}
    - {from: Gone, to: Awake, bool: Hidden, value: false}
  clips:
    awake: {length: 1, loop: true}
    sleeping: {length: 1, loop: true}
    gone: {length: 1, loop: true}
)";

// A bool is not used up by a transition as a trigger is, so the way back needs its own transition
// on the opposite value.
TEST(AnimatorBools, TransitionsFollowTheValue) {
    AnimatorRuntime rt(Load(kSleeper));
    Recorder out;
    rt.Update(0.1f, out);
    EXPECT_EQ(rt.CurrentStateName(), "Awake");
    ASSERT_TRUE(rt.SetBool("Asleep", true));
    rt.Update(0.1f, out);
    EXPECT_EQ(rt.CurrentStateName(), "Sleeping");
    rt.Update(0.1f, out);  // the bool holds, but there is no Sleeping -> Sleeping transition
    EXPECT_EQ(rt.CurrentStateName(), "Sleeping");
    rt.SetBool("Asleep", false);
    rt.Update(0.1f, out);
    EXPECT_EQ(rt.CurrentStateName(), "Awake");
}

TEST(AnimatorBools, AnyStateBoolDoesNotRestartItsTargetEveryFrame) {
    AnimatorRuntime rt(Load(kSleeper));
    Recorder out;
    // The bool stays true and would match in every frame. Gone must be entered once and then run
    // on: three steps of 0.1 give 0.3, while a restart per step would leave 0.1.
    rt.SetBool("Hidden", true);
    for (int i = 0; i < 3; ++i) rt.Update(0.1f, out);
    EXPECT_EQ(rt.CurrentStateName(), "Gone");
    EXPECT_NEAR(rt.NormalizedTime(), 0.3f, 1e-5f);
}

TEST(AnimatorExitTime, SwitchesAtTheClipEndAndCarriesTheRest) {
    AnimatorRuntime rt(Load(R"(
c:
  default: A
  states: {A: {clip: a}, B: {clip: b}}
  transitions: [{from: A, to: B, exit: true}]
  clips:
    a: {length: 0.5, loop: true, events: [{t: 0.5, call: AEnd}]}
    b: {length: 1, events: [{t: 0, call: BStart}]}
)"));
    Recorder out;
    rt.Update(0.3f, out);
    EXPECT_EQ(rt.CurrentStateName(), "A");
    EXPECT_TRUE(out.events.empty());
    // Clip a loops, yet the exit leaves it at its first end: 0.3 + 0.3 passes 0.5, and the
    // remaining 0.1 s runs in B.
    rt.Update(0.3f, out);
    EXPECT_EQ(rt.CurrentStateName(), "B");
    EXPECT_NEAR(rt.NormalizedTime(), 0.1f, 1e-5f);
    EXPECT_EQ(out.events, (std::vector<std::string>{"AEnd", "BStart"}));
}

TEST(AnimatorExitTime, EmptyStatesExitingIntoEachOtherDoNotHang) {
    AnimatorRuntime rt(Load(R"(
c:
  default: A
  states: {A: {}, B: {}}
  transitions: [{from: A, to: B, exit: true}, {from: B, to: A, exit: true}]
)"));
    Recorder out;
    // A state without a clip is over at once and uses no time, so these exits could follow each
    // other for ever within one step. Update has to limit its switches, and the first thing tested
    // is that it returns.
    rt.Update(0.1f, out);
    rt.Update(0.1f, out);
    EXPECT_EQ(rt.CurrentStateName(), "A");  // an even number of switches per Update
}

// ---------------------------------------------------------------------------
// Sampling

TEST(AnimatorSampling, LinearStepSpriteAndColourKeys) {
    auto def = Load(R"(
c:
  default: S
  states: {S: {clip: k}}
  clips:
    k:
      length: 2
      tracks:
        - {target: Lid, property: position, keys: [{t: 0.5, v: [0, 0]}, {t: 1.5, v: [2, -4]}]}
        - {target: Lid/Handle, property: rotation, curve: step, keys: [{t: 0, v: 10}, {t: 1, v: 90}]}
        - {property: scale, keys: [{t: 0, v: 1}, {t: 2, v: [3, 2]}]}
        - {property: sprite, keys: [{t: 0, v: open}, {t: 1, v: shut}]}
        - {property: color, keys: [{t: 0, v: "#000000"}, {t: 2, v: [1, 1, 1, 0]}]}
)");
    struct Row {
        float time;
        float px, py, rot, sx, sy;
        const char* sprite;
        float grey, alpha;
    };
    // At 1.0 position is half-way between its keys at 0.5 and 1.5. At 0.9 it is 0.4 of the way, so
    // 2 * 0.4 = 0.8 and -4 * 0.4 = -1.6, while scale and colour are 0.9 / 2 = 0.45 of the way. A
    // single scale number stands for both axes, so y goes from 1 to 2 and gives 1.45. A colour
    // written without alpha is opaque, so alpha falls from 1 to 0.
    const Row rows[] = {
        {0.0f, 0, 0, 10, 1, 1, "open", 0, 1},         // before the first position key: its value
        {1.0f, 1, -2, 90, 2, 1.5f, "shut", 0.5f, 0.5f},  // step switches on its key
        {0.9f, 0.8f, -1.6f, 10, 1.9f, 1.45f, "open", 0.45f, 0.55f},
        {2.0f, 2, -4, 90, 3, 2, "shut", 1, 0},        // after the last key: its value
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.time);
        // A fresh runtime for each row makes its single step equal to the clip time. A step of
        // zero has to report values as well.
        AnimatorRuntime rt(def);
        Recorder out;
        rt.Update(r.time, out);
        // One value comes from each track, and a track without a target reports the empty path.
        ASSERT_EQ(out.values.size(), 5u);
        const AnimatedValue* pos = out.Last("Lid", AnimProperty::Position);
        const AnimatedValue* rot = out.Last("Lid/Handle", AnimProperty::Rotation);
        const AnimatedValue* scale = out.Last("", AnimProperty::Scale);
        const AnimatedValue* sprite = out.Last("", AnimProperty::Sprite);
        const AnimatedValue* color = out.Last("", AnimProperty::Color);
        ASSERT_TRUE(pos && rot && scale && sprite && color);
        EXPECT_NEAR(pos->vec.x, r.px, 1e-5f);
        EXPECT_NEAR(pos->vec.y, r.py, 1e-5f);
        EXPECT_FLOAT_EQ(rot->degrees, r.rot);
        EXPECT_NEAR(scale->vec.x, r.sx, 1e-5f);
        EXPECT_NEAR(scale->vec.y, r.sy, 1e-5f);
        EXPECT_EQ(sprite->spriteName, r.sprite);
        // The sprite and target numbers are indices into tables of the definition and must agree
        // with the names reported beside them.
        EXPECT_EQ(def->sprites[sprite->sprite], r.sprite);
        EXPECT_NEAR(color->color.g, r.grey, 1e-5f);
        EXPECT_NEAR(color->color.a, r.alpha, 1e-5f);
        EXPECT_EQ(def->targets[pos->target], "Lid");
    }
}

// ---------------------------------------------------------------------------
// Enabled flag

TEST(AnimatorEnabled, DisabledDoesNothingAndReEnablingRestartsInTheDefaultState) {
    auto def = Load(R"(
c:
  triggers: [Go]
  bools: {Flag: true}
  default: A
  states: {A: {clip: a}, B: {clip: b}}
  transitions: [{from: A, to: B, trigger: Go}]
  clips:
    a: {length: 1, events: [{t: 0, call: EnterA}], tracks: [{property: rotation, keys: [{t: 0, v: 0}]}]}
    b: {length: 1}
)");
    AnimatorRuntime rt(def);
    Recorder out;
    rt.SetTrigger("Go");
    rt.Update(0.5f, out);
    ASSERT_EQ(rt.CurrentStateName(), "B");
    // Moves Flag away from its default of true, so the check after enabling shows that bools are
    // reset too.
    rt.SetBool("Flag", false);
    rt.SetEnabled(false);
    // Set while disabled, this must not be left waiting, or the first Update after enabling would
    // go from A to B.
    rt.SetTrigger("Go");
    out.values.clear();
    out.events.clear();
    rt.Update(0.5f, out);
    EXPECT_TRUE(out.values.empty());
    EXPECT_TRUE(out.events.empty());
    EXPECT_NEAR(rt.NormalizedTime(), 0.5f, 1e-5f);

    // The reset happens in SetEnabled itself, so it is checked before the next Update.
    rt.SetEnabled(true);
    EXPECT_EQ(rt.CurrentStateName(), "A");
    EXPECT_TRUE(rt.GetBool("Flag"));
    EXPECT_FALSE(rt.IsTriggerSet("Go"));
    // The events were cleared above, so the single EnterA comes from entering the default state
    // anew.
    rt.Update(0.1f, out);
    EXPECT_EQ(rt.CurrentStateName(), "A");
    EXPECT_EQ(out.events, std::vector<std::string>{"EnterA"});
}

TEST(AnimatorEnabled, AnEventThatDisablesTheAnimatorStopsThatUpdate) {
    AnimatorRuntime rt(Load(R"(
c:
  default: S
  states: {S: {clip: k}}
  clips:
    k:
      length: 1
      events: [{t: 0.2, call: Off}, {t: 0.4, call: Later}]
      tracks: [{property: rotation, keys: [{t: 0, v: 5}]}]
)"));
    Recorder out;
    // Switches the runtime off from inside its own Update. The step covers both events, so Update
    // has to notice the change after the callback, before it reaches the event at 0.4 and before
    // it reports the rotation track.
    out.onEvent = [&](const AnimationEventDef& e) {
        if (e.function == "Off") rt.SetEnabled(false);
    };
    rt.Update(1.0f, out);
    EXPECT_EQ(out.events, std::vector<std::string>{"Off"});
    EXPECT_TRUE(out.values.empty());
}

// ---------------------------------------------------------------------------
// Allocation

TEST(AnimatorUpdate, SteadyStateAllocatesNothing) {
    AnimatorRuntime rt(Load(R"(
c:
  triggers: [Go]
  default: A
  states: {A: {clip: a}, B: {clip: a}}
  transitions: [{from: any, to: B, trigger: Go}, {from: B, to: A, exit: true}]
  clips:
    a:
      length: 0.5
      loop: true
      events: [{t: 0.1, call: Tick, string: "a long argument text that does not fit a small string"}]
      tracks:
        - {target: X/Y, property: position, keys: [{t: 0, v: [0, 0]}, {t: 0.5, v: [1, 1]}]}
        - {property: sprite, keys: [{t: 0, v: a}, {t: 0.2, v: b}]}
)"));
    // A Recorder would allocate for its strings and vectors, so this output only counts.
    struct Counter : AnimatorOutput {
        int events = 0, values = 0;
        void OnEvent(const AnimationEventDef&) override { ++events; }
        void OnValue(const AnimatedValue&) override { ++values; }
    } out;
    // Starts after parsing and construction, which may allocate. There is no warm-up, so the first
    // Update has to manage without allocating too.
    test_support::AllocationProbe probe;
    // Go is set at frames 0, 50, 100 and 150. The clip lasts about 30 frames, so B has gone back
    // to A before the next trigger, and both transitions fall inside the counted stretch.
    for (int i = 0; i < 200; ++i) {
        if (i % 50 == 0) rt.SetTrigger("Go");
        rt.Update(1.0f / 60, out);
    }
    EXPECT_EQ(probe.Count(), 0u);
    // Guards against a run that allocates nothing because nothing happened.
    EXPECT_GT(out.events, 0);
}

}  // namespace
