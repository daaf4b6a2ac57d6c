// The window's event loop, on SDL's offscreen video driver: mouse events become finger 0,
// the session is recorded, and the recording replays headless to the same state.
#include <gtest/gtest.h>

#include <SDL.h>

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

// Under the leak checker: the graphics drivers SDL loads for the window keep some
// allocations until the process ends. They are not ours; full stacks are needed to see
// that they come from SDL. (Unused in builds without sanitizers.)
extern "C" const char* __lsan_default_suppressions() { return "leak:libSDL2-2.0.so\n"; }
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }

namespace playset {
namespace {

namespace fs = std::filesystem;

void PushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

void PushFinger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

std::string ObjectsOf(const std::string& dump) {
    const std::optional<JsonValue> v = JsonValue::Parse(dump);
    return v && v->Find("objects") ? v->Find("objects")->ToText() : std::string("unreadable dump");
}

TEST(WindowLoop, MouseAndTouchesAreRecordedAndReplayExactly) {
#if !PLAYSET_HAS_RENDER || !PLAYSET_HAS_INPUT
    GTEST_SKIP() << "this build has no window";
#else
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::Log::SetEcho(false);
    const fs::path dir = fs::temp_directory_path() / "playset_window_test";
    fs::remove_all(dir);
    fs::create_directories(dir);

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
                case 2: PushMouse(SDL_MOUSEBUTTONDOWN, 100, 50); break;
                case 3: PushMouse(SDL_MOUSEMOTION, 120, 60); PushMouse(SDL_MOUSEMOTION, 130, 61); break;
                case 4: PushFinger(SDL_FINGERDOWN, 77, 0.5f, 0.25f); break;
                case 6: PushMouse(SDL_MOUSEBUTTONUP, 140, 70); PushFinger(SDL_FINGERMOTION, 77, 0.75f, 0.5f); break;
                case 7: PushFinger(SDL_FINGERUP, 77, 0.75f, 0.5f); break;
                case 12: {
                    SDL_Event quit{};
                    quit.type = SDL_QUIT;
                    SDL_PushEvent(&quit);
                    break;
                }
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

}  // namespace
}  // namespace playset
