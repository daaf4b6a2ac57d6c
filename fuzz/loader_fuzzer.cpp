// The scene, template and scene-set loader on fuzzed files, as `playset --check` reads
// them, then a fuzzed scene loaded into the game's world and played for a few frames.
// The shipped content is the content root, so fuzzed scenes can use its templates.

#include <cstddef>
#include <cstdint>

#include "apps/runtime.h"
#include "engine/core/scene_loader.h"
#include "fuzz/fuzz_support.h"

namespace {
playset::Runtime& GameRuntime() {
    static playset::Runtime* runtime = [] {
        playset::RuntimeOptions options;
        options.contentRoot = PLAYSET_CONTENT;
        options.target = playset::RuntimeOptions::Target::None;
        auto* r = new playset::Runtime(options);
        if (auto e = r->Start()) {
            std::fprintf(stderr, "cannot start: %s\n", e->ToString().c_str());
            std::abort();
        }
        return r;
    }();
    return *runtime;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    playset::fuzz::QuietLog();
    playset::Runtime& runtime = GameRuntime();
    const std::string path = playset::fuzz::WriteScratch("fuzz.yaml", playset::fuzz::Text(data, size));
    engine::SceneLoader loader(runtime.world());
    engine::DataFileKind kind = engine::DataFileKind::Unknown;
    const bool ok = !loader.Check(path, &kind);
    if (ok && kind == engine::DataFileKind::Scene && !runtime.world().LoadSceneFile(path)) {
        for (int i = 0; i < 3; ++i) runtime.Step();
    }
    return 0;
}
