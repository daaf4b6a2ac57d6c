/*
 * Drives short scripts through a live runtime and checks both the verdict and the wording of the
 * errors. Most tests pass script text to one helper, which parses it, runs it on the given runtime
 * and returns success plus the collected error text. The runtime keeps its state between such
 * calls, so a later script in a test starts where the earlier one stopped. Other tests read state
 * back through the JSON dump, feed files to the checker, or record touches in one runtime and
 * replay them in a second. Tests that need UI, touch input or analytics skip themselves in builds
 * without those parts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "apps/check.h"
#include "apps/json_value.h"
#include "apps/runtime.h"
#include "apps/script.h"
#include "apps/script_runner.h"
#include "apps/state_query.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "tests/apps/test_types.h"
#include "tests/support/game_statics.h"
#if PLAYSET_HAS_SERVICES
#include "engine/services/services.h"
#endif
#if PLAYSET_HAS_INPUT
#include "engine/input/input.h"
#include "engine/input/touch_recorder.h"
#include "tests/support/test_dir.h"
#endif

namespace playset {
namespace {

namespace fs = std::filesystem;

RuntimeOptions TestOptions() { return TestRuntimeOptions(); }

// Folds both outcomes into one string, so a test can compare directly: the JSON text of the value
// when the target resolves, or "missing: " and the reason when it does not.
std::string ResolveTargetForTest(Runtime& runtime, const std::string& target, std::string& error) {
    const std::optional<JsonValue> v = ResolveTarget(runtime.world(), target, error);
    return v ? v->ToText() : "missing: " + error;
}

// Errors holds either the one parse error or what the runner wrote to its stream. The flag stays
// false unless the runner itself returned true, so a script that fails to parse counts as a failed
// run.
struct RunResult {
    bool ok = false;
    std::string errors;
};

// The script is named t.script, and its lines count from 1, which is why expected messages begin
// with "t.script:1" or "t.script:2". The runtime comes in by reference and is not reset here:
// frames, fingers still down and changed fields carry over to the next call.
RunResult RunText(Runtime& runtime, const std::string& text, const std::string& outDir = {}) {
    Script script;
    RunResult r;
    // A returned error means nothing has run, so the runtime is as it was before the call.
    if (auto e = ParseScript(text, "t.script", script)) {
        r.errors = e->ToString();
        return r;
    }
    std::ostringstream err;
    ScriptRunner runner(runtime, err, outDir);
    r.ok = runner.Run(script);
    r.errors = err.str();
    return r;
}

// Gives a test a started runtime with the probe set loaded. GoogleTest builds a new fixture for
// each test, so changes to the world do not leak from one test into the next through this member.
class RunnerTest : public ::testing::Test {
protected:
    // Start and LoadSet return something that tests true on failure, hence ASSERT_FALSE. A fatal
    // failure here makes GoogleTest skip the test body but still call TearDown, so echo is
    // switched back on either way.
    void SetUp() override {
        // Shared state is cleared before the runtime starts. The log belongs to the process, so
        // without the Clear a message from an earlier test could satisfy an expect-log in this
        // one.
        test_support::ResetGameStatics();
        engine::Log::Clear();
        engine::Log::SetEcho(false);
        ASSERT_FALSE(runtime.Start());
        ASSERT_FALSE(runtime.LoadSet("probe"));
    }
    void TearDown() override { engine::Log::SetEcho(true); }
    Runtime runtime{TestOptions()};
};

TEST_F(RunnerTest, ExpectsThatHold) {
    // The cases cover a vector, one axis, an enum by name, a list and its element, a reference by
    // path and the second Probe as Probe#2. The offset is 1 2 3, and ~= accepts 1.0004, off by
    // 0.0004, while the failing cases in the next test refuse 1.002, off by 0.002. The tolerance
    // therefore lies between those two.
    const RunResult r = RunText(runtime,
                                "frames 2\n"
                                "expect /Box.position == 1 2 0\n"
                                "expect /Box.position.y > 1.5\n"
                                "expect /Box.Probe.count == 3\n"
                                "expect /Box.Probe.count <= 3\n"
                                "expect /Box.Probe.speed == 0.1\n"       // stored as a float
                                "expect /Box.Probe.offset ~= 1.0004 2 3\n"
                                "expect /Box.Probe.offset.z ~= 3\n"
                                "expect /Box.Probe.mode == Open\n"
                                "expect /Box.Probe.label == \"a \\\"quoted\\\" word\"\n"
                                "expect /Box.Probe.steps[2] == 5\n"
                                "expect /Box.Probe.steps == [1, 2, 5]\n"
                                "expect /Box.Probe.buddy == /Other\n"
                                "expect /Box.Probe#2.count == 4\n"
                                "expect /Box.Probe.enabled == true\n"
                                "expect /Box.components.Probe.count == 3\n"
                                "expect /Other.sortingLayer == null\n");
    EXPECT_TRUE(r.ok) << r.errors;
}

TEST_F(RunnerTest, FailedExpectsReportLineExpectedAndActual) {
    // One failing script line and the pieces of text its error must contain.
    struct Case {
        const char* line;
        const char* fragments[3];
    };
    // Edges worth keeping: steps holds three elements, so [3] is the first index past the end; an
    // enum is compared by name, so "mode > 1" fails and shows "Open" instead of a number; a
    // misspelt field is answered with the list of fields that exist.
    const Case cases[] = {
        {"expect /Box.Probe.count == 4", {"t.script:2: expect failed", "expected: == 4", "actual:   3"}},
        {"expect /Box.Probe.count > 3", {"t.script:2:", "expected: > 3", "actual:   3"}},
        {"expect /Box.Probe.offset ~= 1.002 2 3", {"expected: ~= [1.002,2,3]", "actual:   [1,2,3]", ""}},
        {"expect /Box.Probe.mode == Closed", {"expected: == \"Closed\"", "actual:   \"Open\"", ""}},
        {"expect /Box.Probe.mode > 1", {"actual:   \"Open\"", "", ""}},
        {"expect /Box.Probe.steps[3] == 1", {"t.script:2: expect /Box.Probe.steps[3]", "has no element [3] (it has 3)", ""}},
        {"expect /Box.Door.open == true", {"object /Box has no field or component 'Door'", "components: Probe, Probe#2", ""}},
        {"expect /Box.Probe.cuont == 1", {"/Box.Probe has no field 'cuont'", "fields: enabled, count,", ""}},
        {"expect /Nowhere.position == 0 0 0", {"t.script:2: expect /Nowhere.position: no object at path /Nowhere", "", ""}},
        {"expect-log never said", {"t.script:2: expect-log failed", "never said", ""}},
        {"expect-event SceneChange", {"t.script:2: expect-event failed", "SceneChange", ""}},
        {"press /Nowhere", {"t.script:2: no object at path /Nowhere", "", ""}},
        {"tap @/Nowhere", {"t.script:2: no object at path /Nowhere", "", ""}},
        {"scene 5", {"t.script:2: cannot load scene", "scene 5 is not in the scene set (it has 1 scenes)", ""}},
        {"set missing", {"t.script:2: cannot load scene set \"missing\"", "no scene set named", ""}},
        {"up 3", {"t.script:2: finger 3 is not down", "", ""}},
    };
    for (const Case& k : cases) {
        const RunResult r = RunText(runtime, std::string("frames 1\n") + k.line + "\nexpect /Box.Probe.count == 99\n");
        EXPECT_FALSE(r.ok) << k.line;
        for (const char* f : k.fragments) EXPECT_NE(r.errors.find(f), std::string::npos) << k.line << "\n" << r.errors;
        // The run stops at the first failure: the later (also failing) line never ran.
        EXPECT_EQ(r.errors.find("t.script:3"), std::string::npos) << k.line;
    }
}

// The count is 3 in the loaded scene. A plain press sends the argument stored in the button's
// binding, which makes it 1, and a press with 42 replaces that argument for the call.
TEST_F(RunnerTest, PressCallsTheBindingWithItsOwnOrTheGivenArgument) {
#if !PLAYSET_HAS_UI
    GTEST_SKIP() << "this build has no UI";
#else
    RunResult r = RunText(runtime, "press /Button\nexpect /Box.Probe.count == 1\npress /Button 42\nexpect /Box.Probe.count == 42\n");
    EXPECT_TRUE(r.ok) << r.errors;
    // The word parses as an argument, since the parser keeps arguments as text. It is refused when
    // the press looks up the bound method and finds that it takes a whole number, so the message
    // can name Probe.SetCount.
    r = RunText(runtime, "press /Button many\n");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.errors.find("t.script:1: cannot press /Button: Probe.SetCount takes a whole number, got \"many\""),
              std::string::npos) << r.errors;
    // A button that is switched off must refuse the press even though its path still resolves and
    // the argument is valid.
    runtime.world().FindByPath("/Button")->SetActive(false);
    r = RunText(runtime, "press /Button 3\n");
    EXPECT_NE(r.errors.find("is not active"), std::string::npos) << r.errors;
    // Still 42 from the last press that worked: neither the bad argument nor the inactive button
    // reached SetCount, which would have left 3 in the second case.
    EXPECT_EQ(runtime.world().FindByPath("/Box")->GetComponent<Probe>()->count, 42);
#endif
}

TEST_F(RunnerTest, TouchCommandsReachTheTouchListFrameByFrame) {
#if !PLAYSET_HAS_INPUT || !PLAYSET_HAS_RENDER
    GTEST_SKIP() << "this build has no touch input or no camera";
#else
    // The size must be set before the drag, because world positions are turned into pixels through
    // the camera. World (2, 0) lands at 640 + 2 * 72 = 784 across and stays at 360, the middle of
    // the height.
    runtime.Resize(1280, 720);
    // The camera shows 10 units of height at 720 pixels: 72 pixels a unit, (0, 0) in the middle.
    RunResult r = RunText(runtime,
                          "drag 0 0 0 @/Box + 1 -2 0.5\n"  // to world (2, 0)
                          "expect /Follower.Follower.began == 1\n"
                          "expect /Follower.Follower.moved == 30\n"
                          "expect /Follower.Follower.ended == 0\n"
                          "expect /Follower.Follower.lastPixel ~= 784 360\n"
                          "up 0\nframes 1\n"
                          "expect /Follower.Follower.ended == 1\n"
                          "tap screen 10 20\n"
                          "expect /Follower.Follower.began == 2\n"
                          "expect /Follower.Follower.lastPixel == 10 20\n"
                          "frames 1\n"
                          "expect /Follower.Follower.ended == 2\n"
                          "down 4 -1 1\nframes 2\nmove 4 screen 5 5\ncancel 4\nframes 1\n"
                          "expect /Follower.Follower.fingerSum == 12\n");  // finger 4 in three frames
    EXPECT_TRUE(r.ok) << r.errors;
    r = RunText(runtime, "down 1 0 0\ndown 1 1 1\n");
    EXPECT_NE(r.errors.find("t.script:2: finger 1 is already down"), std::string::npos) << r.errors;
#endif
}

// An event sent straight to the services must be visible to a script's expects and to the dump
// alike.
TEST_F(RunnerTest, AnalyticsEventsInExpectsAndDumps) {
#if !PLAYSET_HAS_SERVICES
    GTEST_SKIP() << "this build has no analytics";
#else
    engine::Services::CustomEvent("SceneChange", {{"SceneIndex", 3}, {"From", "map"}});
    const RunResult r = RunText(runtime, "expect-event SceneChange\nexpect-event FoodEaten\n");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.errors.find("t.script:2: expect-event failed: no analytics event named \"FoodEaten\""), std::string::npos)
        << r.errors;
    // The message also mentions the event that was sent, which helps when the name in a script is
    // merely misspelt.
    EXPECT_NE(r.errors.find("SceneChange"), std::string::npos) << r.errors;
    const std::optional<JsonValue> dump = JsonValue::Parse(runtime.Dump());
    ASSERT_TRUE(dump);
    // Events are dumped in the order they were sent, so the last entry is the one from this test,
    // whatever came before it in the process.
    const JsonValue& last = dump->Find("events")->items().back();
    EXPECT_EQ(last.Find("name")->string(), "SceneChange");
    // Text comparison also pins the parameter order, SceneIndex before From as sent, and that the
    // whole number is written without a decimal part.
    EXPECT_EQ(last.Find("params")->ToText(), R"({"SceneIndex":3,"From":"map"})");
#endif
}

// Two events share a name but differ in SceneIndex, 1 and then 3. Comparing with 3 holds and
// comparing with 1 fails, although an earlier event had that value.
TEST_F(RunnerTest, EventParametersComparedOnTheLatestEvent) {
#if !PLAYSET_HAS_SERVICES
    GTEST_SKIP() << "this build has no analytics";
#else
    engine::Services::CustomEvent("SceneChange", {{"SceneIndex", 1}});
    engine::Services::CustomEvent("SceneChange", {{"SceneIndex", 3}, {"From", "map"}});
    EXPECT_TRUE(RunText(runtime, "expect-event SceneChange SceneIndex == 3\nexpect-event SceneChange From == map\n").ok);
    // Three different failures must stay distinguishable: a wrong value shows expected and actual,
    // an unknown parameter lists those the latest event has, and an event that was never sent is
    // reported as such before its parameter matters.
    const std::pair<const char*, const char*> failing[] = {
        {"expect-event SceneChange SceneIndex == 1", "SceneChange SceneIndex == 1\n  expected: == 1\n  actual:   3"},
        {"expect-event SceneChange Level == 1", "has no parameter \"Level\" (parameters: SceneIndex, From)"},
        {"expect-event FoodEaten Kind == 1", "no analytics event named \"FoodEaten\""},
    };
    for (const auto& [line, fragment] : failing) {
        const RunResult r = RunText(runtime, line);
        EXPECT_FALSE(r.ok) << line;
        EXPECT_NE(r.errors.find(fragment), std::string::npos) << line << " -> " << r.errors;
    }
#endif
}

// A stable name finds the one object of that name wherever it hangs; two of a name, or
// none, is an error that says so, and a path that misses says where the object is now.
TEST_F(RunnerTest, StableNamesAndMovedObjects) {
    engine::SceneObject* other = runtime.world().FindByPath("/Other");
    ASSERT_TRUE(other);
    // Moving the object under /Box changes its path to /Box/Other but not its name, so #Other
    // still finds it while the old path /Other stops working.
    other->SetParent(runtime.world().FindByPath("/Box"));
    EXPECT_TRUE(RunText(runtime, "expect #Other.path == /Box/Other\nexpect #Box/Other.position == -1 0 0\n").ok);

    // One Twin hangs at the root and one under /Box, which makes the bare name ambiguous while
    // both full paths stay usable.
    runtime.world().CreateObject("Twin");
    runtime.world().CreateObject("Twin", runtime.world().FindByPath("/Box"));
    // A fragment ending in a line break proves that no hint follows: nothing is named Gone, so
    // there is no new place to suggest, unlike for /Other. In the last case /Twin is found by path
    // despite its namesake, and the failure comes from the second line.
    const std::pair<const char*, const char*> failing[] = {
        {"expect /Other.position == 0 0 0", "no object at path /Other; Other is now at /Box/Other (#Other names it"},
        {"press /Gone", "no object at path /Gone\n"},
        {"expect #Twin.name == Twin", "#Twin names 2 objects (/Box/Twin, /Twin); use a path"},
        {"tap @#Nobody", "no object named Nobody"},
        {"expect #Box/Nope.name == x", "no object at path #Box/Nope (/Box has no Nope)"},
        {"expect /Twin.name == Twin\nexpect /Nope.name == x", "no object at path /Nope\n"},
    };
    for (const auto& [text, fragment] : failing) {
        const RunResult r = RunText(runtime, text);
        EXPECT_FALSE(r.ok) << text;
        EXPECT_NE(r.errors.find(fragment), std::string::npos) << text << " -> " << r.errors;
    }
}

TEST_F(RunnerTest, ExpectLogAndTimeAdvance) {
    // The script looks for just the first part of this message, so expect-log has to match a piece
    // of the logged text and not the whole of it.
    engine::Log::Error("ERROR INSIDE : Probe > Check()");
    const RunResult r = RunText(runtime, "expect-log ERROR INSIDE : Probe\nwait 0.5\nframes 3\n");
    EXPECT_TRUE(r.ok) << r.errors;
    // The wait gives 0.5 * 60 = 30 frames and the frames command 3 more. The expect-log takes no
    // frame, and loading the set leaves the count at 0.
    EXPECT_EQ(runtime.world().time().frameCount, 33);
}

TEST_F(RunnerTest, DumpReadsBack) {
    const test_support::TestDir dir;
    engine::Log::Warning("a warning for the dump");
    // The dump's path is relative to the output folder passed here. Nothing in the test creates
    // "sub", so the dump command has to do it.
    const RunResult r = RunText(runtime, "frames 4\ndump sub/state.json\n", dir.string());
    ASSERT_TRUE(r.ok) << r.errors;
    std::ifstream in(dir / "sub/state.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    // Parsing the file again, instead of searching its text, shows that quotes in the label are
    // escaped properly and come back as they were.
    const std::optional<JsonValue> dump = JsonValue::Parse(text.str(), &error);
    ASSERT_TRUE(dump) << error;

    EXPECT_EQ(dump->Find("sceneSet")->string(), "probe");
    EXPECT_EQ(dump->Find("sceneIndex")->number(), 0);
    EXPECT_EQ(dump->Find("frame")->number(), 4);
    const JsonValue& objects = *dump->Find("objects");
    // The count is that of the probe scene, so adding an object to it means changing this number.
    // The assertion is fatal because the next line indexes the list.
    ASSERT_EQ(objects.items().size(), 5u);
    const JsonValue& box = objects.items()[0];
    EXPECT_EQ(box.Find("path")->string(), "/Box");
    EXPECT_EQ(box.Find("position")->ToText(), "[1,2,0]");
    EXPECT_EQ(box.Find("activeInHierarchy")->boolean(), true);
    // Components are keyed by type name, and a second one of the same type gets the suffix #2, the
    // same naming the expects use.
    const JsonValue& probe = *box.Find("components")->Find("Probe");
    EXPECT_EQ(probe.Find("count")->number(), 3);
    EXPECT_EQ(probe.Find("mode")->string(), "Open");
    EXPECT_EQ(probe.Find("label")->string(), "a \"quoted\" word");
    EXPECT_EQ(probe.Find("steps")->ToText(), "[1,2,5]");
    EXPECT_EQ(probe.Find("buddy")->string(), "/Other");
    EXPECT_EQ(box.Find("components")->Find("Probe#2")->Find("count")->number(), 4);

    bool logged = false;
    // The whole list is searched, since start-up and loading may log messages of their own. Text
    // and level must match on the same entry.
    for (const JsonValue& m : dump->Find("log")->items())
        logged = logged || (m.Find("text")->string() == "a warning for the dump" && m.Find("level")->string() == "warning");
    EXPECT_TRUE(logged);
    // The key is there as an array even when no event was sent, so readers of a dump need no
    // special case for it.
    EXPECT_EQ(dump->Find("events")->kind(), JsonValue::Kind::Array);
    fs::remove_all(dir);
}

TEST(JsonValueTest, ParsesWhatItWritesAndRejectsBrokenText) {
    // Being a raw string, this gives the parser the escapes themselves. It covers a negative
    // fraction, an exponent, escaped characters and each of true, false and null.
    const std::string text = R"({"a":[1,-2.5,3e2],"b":"x\"\\\n\u00e9","c":null,"d":{"e":true,"f":false}})";
    const auto v = JsonValue::Parse(text);
    ASSERT_TRUE(v);
    // The escape for U+00E9 must be decoded to its two UTF-8 bytes, C3 A9.
    EXPECT_EQ(v->Find("b")->string(), "x\"\\\n\xC3\xA9");
    EXPECT_EQ(v->Find("a")->items()[2].number(), 300);
    // Compares the parsed values and not the text, so the writer may format a number differently,
    // such as 300 for 3e2.
    EXPECT_EQ(JsonValue::Parse(v->ToText()), v);

    struct Bad {
        const char* text;
        const char* where;
    };
    // Lines and columns count from 1 and point at the character that cannot stand there: the
    // closing brace after a trailing comma is the 8th character. Text that ends too soon points
    // one past its end, so the five characters of "[1, 2" give column 6. A raw tab inside a string
    // is refused at the tab.
    const Bad bad[] = {{"{\"a\":1,}", "line 1, column 8"}, {"[1, 2", "line 1, column 6"}, {"{\"a\"\n 1}", "line 2, column 2"},
                       {"nul", "line 1, column 1"},     {"1 2", "line 1, column 3"},  {"\"tab\there\"", "line 1, column 5"}};
    for (const Bad& b : bad) {
        std::string error;
        EXPECT_FALSE(JsonValue::Parse(b.text, &error)) << b.text;
        EXPECT_NE(error.find(b.where), std::string::npos) << b.text << ": " << error;
    }
    EXPECT_FALSE(JsonValue::Parse(std::string(10000, '[')));  // too deep, and no crash
}

// Builds a small content folder with a good scene, a bad scene and a set that lists both, then
// checks results, messages and the summary.
TEST(CheckTest, ReportsEveryBadFileWithItsPlace) {
    const test_support::TestDir dir;
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "sets");
    std::ofstream(dir / "scenes/good.yaml") << "objects:\n  - name: A\n    components:\n      - type: Probe\n        count: 2\n";
    // The wrong value sits in the 7th line, after 12 spaces and the 7 characters of "count: ",
    // which gives the place 7:20 expected below. Changing the indentation here changes that
    // column.
    std::ofstream(dir / "scenes/bad.yaml") << "objects:\n  - name: A\n    children:\n      - name: B\n        components:\n"
                                              "          - type: Probe\n            count: many\n";
    std::ofstream(dir / "sets/s.yaml") << "scenes:\n  - scenes/good.yaml\n  - scenes/bad.yaml\n";

    // Keeps the registered test types, which the checker needs to know that Probe.count is an int,
    // and swaps the content root so that file names resolve inside the temporary folder.
    RuntimeOptions options = TestOptions();
    options.contentRoot = dir.string();
    Runtime runtime(options);
    ASSERT_FALSE(runtime.Start());
    std::ostringstream out, err;
    EXPECT_EQ(CheckFiles(runtime, {"scenes/good.yaml"}, out, err), 0);
    EXPECT_NE(out.str().find("scenes/good.yaml: ok (scene)"), std::string::npos) << out.str();

    // Both streams keep what was written, so they are emptied before the second check; otherwise
    // the counts below would include the first one.
    out.str("");
    err.str("");
    // Returns 1 for failure, not the number of bad files. The good scene passes, while the bad
    // scene, the set that contains it and the absent file fail, giving three error lines and "4
    // files checked, 3 bad".
    EXPECT_EQ(CheckFiles(runtime, {"scenes/good.yaml", "scenes/bad.yaml", "sets/s.yaml", "scenes/none.yaml"}, out, err), 1);
    const std::string e = err.str();
    EXPECT_NE(e.find("scenes/bad.yaml:7:20: object /A/B, field Probe.count, expected an int"), std::string::npos) << e;
    // The set names the bad scene inside it.
    EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 3) << e;
    EXPECT_NE(e.find("scenes/none.yaml: no such file"), std::string::npos) << e;
    EXPECT_NE(out.str().find("4 files checked, 3 bad"), std::string::npos) << out.str();
    fs::remove_all(dir);
}

// The objects of a dump, which is what a replay must reproduce (the log and the
// analytics events are kept per process, not per runtime).
std::string ObjectsOf(const std::string& dump) {
    const std::optional<JsonValue> v = JsonValue::Parse(dump);
    return v && v->Find("objects") ? v->Find("objects")->ToText() : std::string("unreadable dump");
}

// Plays a touch session by hand with a recorder attached, then runs the recorded script in a new
// runtime and compares the two final states.
TEST(ReplayTest, RecordedTouchesReplayToTheSameState) {
#if !PLAYSET_HAS_INPUT
    GTEST_SKIP() << "this build has no touch input";
#else
    engine::Log::SetEcho(false);
    // Declared outside the block because its text is read after the session is gone. The session's
    // runtime ends with the block, so the two runtimes never exist side by side.
    engine::input::TouchRecorder recorder;
    std::string recordedDump;
    {
        // A session as the window runs it: events arrive between frames, fingers overlap,
        // a down and an up fall in one frame, and idle frames pass.
        Runtime session(TestOptions());
        ASSERT_FALSE(session.Start());
        ASSERT_FALSE(session.LoadSet("probe"));
        // Attached after the set is loaded and before the first step, so the recording starts at
        // frame 0 of a fresh scene. That is the state "set probe" restores in the replay.
        session.SetRecorder(&recorder);
        session.Step();
        // Fractional pixels are deliberate: a recorder that rounded them would make the follower's
        // last pixel differ after the replay.
        session.FingerDown(0, {100.25f, 200.5f});
        session.Step();
        for (int i = 1; i <= 5; ++i) {
            session.FingerMove(0, {100.25f + 7.3f * i, 200.5f - 3.1f * i});
            if (i == 2) session.FingerDown(3, {900, 100});
            session.Step();
        }
        session.FingerMove(3, {880.75f, 120});
        session.FingerUp(0);
        session.Step();
        session.FingerDown(0, {640, 360});
        session.FingerUp(0);
        session.Step();
        session.FingerCancel(3);
        for (int i = 0; i < 4; ++i) session.Step();
        session.SetRecorder(nullptr);
        recordedDump = session.Dump();
    }
    // The recorder was attached after loading and holds just touches and frames, so the line that
    // loads the set is put in front.
    const std::string text = "set probe\n" + recorder.Text();

    Runtime replay(TestOptions());
    ASSERT_FALSE(replay.Start());
    const RunResult r = RunText(replay, text);
    ASSERT_TRUE(r.ok) << r.errors << "\n" << text;
    const std::string replayedDump = replay.Dump();
    EXPECT_EQ(ObjectsOf(replayedDump), ObjectsOf(recordedDump)) << text;
    // The session took 1 + 1 + 5 + 1 + 1 + 4 = 13 steps, idle ones included, and the replay must
    // stop at the same frame.
    EXPECT_EQ(JsonValue::Parse(replayedDump)->Find("frame")->number(), JsonValue::Parse(recordedDump)->Find("frame")->number());
    // The session did something worth replaying.
    std::string error;
    const auto began = ResolveTargetForTest(replay, "/Follower.Follower.began", error);
    EXPECT_NE(began, "0");
    engine::Log::SetEcho(true);
#endif
}

// A recording left idle for hours must replay: its pauses are written in lines the
// script's frame limit takes, and add up to the frames that passed.
TEST(ReplayTest, HoursOfIdleFramesStillParse) {
#if !PLAYSET_HAS_INPUT
    GTEST_SKIP() << "this build has no touch input";
#else
    engine::input::TouchRecorder recorder;
    // More than the 216000 frames one line may hold, so this pause has to be split over at least
    // three lines. The touch then separates it from the second pause, which is an exact multiple
    // of the limit.
    for (int i = 0; i < 500'000; ++i) recorder.Frame();
    recorder.Down(0, {10, 20});
    for (int i = 0; i < 3 * 216'000; ++i) recorder.Frame();
    Script script;
    const auto error = ParseScript(recorder.Text(), "session.script", script);
    ASSERT_FALSE(error) << error->ToString();
    int64_t frames = 0;
    // Adds up the frames commands alone, however the recorder divided them: 500000 + 648000 =
    // 1148000.
    for (const ScriptCommand& c : script.commands)
        if (c.kind == ScriptCommand::Kind::Frames) frames += c.count;
    EXPECT_EQ(frames, 500'000 + 3 * 216'000);
#endif
}

}  // namespace
}  // namespace playset
