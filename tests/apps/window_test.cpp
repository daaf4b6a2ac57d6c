// The window's event loop, on SDL's offscreen video driver: mouse events become finger 0,
// the session is recorded, and the recording replays headless to the same state.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "apps/app.h"
#include "apps/json_value.h"
#include "apps/script.h"
#include "apps/script_runner.h"
#include "engine/core/log.h"
#include "tests/apps/test_types.h"
#if PLAYSET_HAS_RENDER
#include "engine/render/platform_events.h"
#endif
#include "tests/support/test_dir.h"

// Under the leak checker: SDL keeps some allocations until the process ends; they are
// not ours. (Unused in builds without sanitizers.)
extern "C" const char* __lsan_default_suppressions() { return "leak:libSDL2-2.0.so\n"; }

namespace playset {
namespace {

namespace fs = std::filesystem;

#if PLAYSET_HAS_RENDER && PLAYSET_HAS_INPUT
// Queues a window event as the platform would deliver it to the loop.
using Post = engine::render::PlatformEvents::TestEvent;
void Push(Post kind, float x = 0, float y = 0, int64_t finger = 0) {
    EXPECT_TRUE(engine::render::PlatformEvents::PostForTest(kind, x, y, finger));
}
#endif

std::string ObjectsOf(const std::string& dump) {
    const std::optional<JsonValue> v = JsonValue::Parse(dump);
    return v && v->Find("objects") ? v->Find("objects")->ToText() : std::string("unreadable dump");
}

TEST(WindowLoop, MouseAndTouchesAreRecordedAndReplayExactly) {
#if !PLAYSET_HAS_RENDER || !PLAYSET_HAS_INPUT
    GTEST_SKIP() << "this build has no window";
#else
    // SDL's dummy video driver draws with its software renderer: no graphics driver is
    // loaded (the offscreen one brings Mesa, whose shader compiler deadlocks under the
    // address sanitizer and leaves leaks in libraries it unloads).
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine::Log::SetEcho(false);
    const test_support::TestDir dir;

    Options options;
    options.set = "probe";
    options.recordFile = (dir / "session.script").string();
    RuntimeOptions ro = TestRuntimeOptions();
    ro.target = RuntimeOptions::Target::Window;
    ro.width = 640;
    ro.height = 360;
    std::string windowDump;
    {
        Runtime window(ro);
        ASSERT_FALSE(window.Start());
        if (!window.HasTarget()) GTEST_SKIP() << "SDL cannot open even an offscreen window here";
        ASSERT_FALSE(window.LoadSet("probe"));
        std::ostringstream out, err;
        const int status = RunWindowLoop(window, options, 5, out, err, [](int frame) {
            switch (frame) {
                case 2: Push(Post::MouseDown, 100, 50); break;
                case 3: Push(Post::MouseMove, 120, 60); Push(Post::MouseMove, 130, 61); break;
                case 4: Push(Post::FingerDown, 0.5f, 0.25f, 77); break;
                case 6: Push(Post::MouseUp, 140, 70); Push(Post::FingerMove, 0.75f, 0.5f, 77); break;
                case 7: Push(Post::FingerUp, 0.75f, 0.5f, 77); break;
                case 12: Push(Post::Quit); break;
                default: break;
            }
        });
        ASSERT_EQ(status, 0) << err.str();
        windowDump = window.Dump();
    }

    std::ifstream in(options.recordFile);
    std::stringstream text;
    text << in.rdbuf();
    const std::string recorded = text.str();
    // The mouse is finger 0; the touch takes the next free finger.
    EXPECT_NE(recorded.find("down 0 screen 100 50"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("down 1 screen 320 90"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("size 640x360\nseed 5\nset probe\n"), std::string::npos) << recorded;

    RuntimeOptions headless = TestRuntimeOptions();
    headless.target = RuntimeOptions::Target::Offscreen;
    Runtime replay(headless);
    ASSERT_FALSE(replay.Start());
    Script script;
    ASSERT_FALSE(ParseScript(recorded, options.recordFile, script));
    std::ostringstream err;
    ScriptRunner runner(replay, err);
    ASSERT_TRUE(runner.Run(script)) << err.str();
    EXPECT_EQ(ObjectsOf(replay.Dump()), ObjectsOf(windowDump)) << recorded;
    EXPECT_NE(ObjectsOf(windowDump).find("\"began\":2"), std::string::npos) << ObjectsOf(windowDump);
    fs::remove_all(dir);
    engine::Log::SetEcho(true);
#endif
}

// An idle window shows its picture once and then draws nothing new until something
// changes: the camera moves (the picture changes) or the window is uncovered (its old
// picture is gone).
TEST(WindowLoop, DrawsOnlyWhenThePictureChanges) {
#if !PLAYSET_HAS_RENDER || !PLAYSET_HAS_INPUT
    GTEST_SKIP() << "this build has no window";
#else
    // SDL's dummy video driver draws with its software renderer: no graphics driver is
    // loaded (the offscreen one brings Mesa, whose shader compiler deadlocks under the
    // address sanitizer and leaves leaks in libraries it unloads).
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine::Log::SetEcho(false);
    RuntimeOptions ro = TestRuntimeOptions();
    ro.target = RuntimeOptions::Target::Window;
    ro.width = 320;
    ro.height = 180;
    Runtime window(ro);
    ASSERT_FALSE(window.Start());
    if (!window.HasTarget()) GTEST_SKIP() << "SDL cannot open even an offscreen window here";
    ASSERT_FALSE(window.LoadSet("tiny"));
    Options options;
    options.fps = 1000;  // the test need not wait for real frames
    std::vector<int64_t> shown;  // frames shown before each frame
    std::ostringstream out, err;
    const int status = RunWindowLoop(window, options, 1, out, err, [&](int frame) {
        shown.push_back(window.PresentedFrames());
        if (frame == 10) {
            EXPECT_FALSE(window.PlaceCamera({1, 0}));
        }
        if (frame == 20) Push(Post::Exposed);
        if (frame == 30) Push(Post::Quit);
    });
    ASSERT_EQ(status, 0) << err.str();
    ASSERT_EQ(shown.size(), 31u);
    EXPECT_EQ(shown[1], 1);   // the first frame is shown
    EXPECT_EQ(shown[10], 1);  // nine idle frames drew nothing
    EXPECT_EQ(shown[11], 2);  // the camera moved
    EXPECT_EQ(shown[20], 2);
    EXPECT_EQ(shown[21], 3);  // uncovered
    EXPECT_EQ(shown[30], 3);
    engine::Log::SetEcho(true);
#endif
}

}  // namespace
}  // namespace playset
