// The script language on fuzzed text; a script that parses is played on the small
// test content for at most a few hundred frames (longer ones are only parsed), with
// its screenshots and dumps kept inside the scratch folder.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "apps/runtime.h"
#include "apps/script.h"
#include "apps/script_runner.h"
#include "fuzz/fuzz_support.h"

namespace {
constexpr int64_t kMaxFrames = 300;

playset::Runtime& TestRuntime() {
    static playset::Runtime* runtime = [] {
        playset::RuntimeOptions options;
        options.contentRoot = PLAYSET_TEST_DATA;
        options.width = 320;
        options.height = 240;
        auto* r = new playset::Runtime(options);
        if (auto e = r->Start()) {
            std::fprintf(stderr, "cannot start: %s\n", e->ToString().c_str());
            std::abort();
        }
        return r;
    }();
    return *runtime;
}

// Frames the script would run at most, counting every timed command in full.
int64_t FramesOf(const playset::Script& s, int fps) {
    using Kind = playset::ScriptCommand::Kind;
    int64_t frames = 0;
    for (const playset::ScriptCommand& c : s.commands) {
        if (c.kind == Kind::Frames) frames += c.count;
        if (c.kind == Kind::Wait || c.kind == Kind::Drag || c.kind == Kind::WaitUntil)
            frames += static_cast<int64_t>(c.seconds * fps) + 1;
        if (c.kind == Kind::Tap) frames += 2;
    }
    return frames;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    playset::fuzz::QuietLog();
    playset::Script script;
    if (playset::ParseScript(playset::fuzz::Text(data, size), "fuzz.script", script)) return 0;
    playset::Runtime& runtime = TestRuntime();
    if (FramesOf(script, runtime.fps()) > kMaxFrames) return 0;
    for (playset::ScriptCommand& c : script.commands) {
        using Kind = playset::ScriptCommand::Kind;
        // Written files stay in the scratch folder, whatever path the script gives.
        if (c.kind == Kind::Screenshot) c.text = "shot.png";
        if (c.kind == Kind::Dump) c.text = "state.json";
    }
    if (runtime.LoadSet("tiny")) std::abort();
    std::ostringstream err;
    playset::ScriptRunner runner(runtime, err, playset::fuzz::ScratchDir());
    (void)runner.Run(script);
    return 0;
}
