// The project files on fuzzed text: sorting layers, the physics settings (layer matrix),
// the remote settings and the sprite data file.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/physics/physics_settings.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_library.h"
#include "engine/services/remote_settings.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    playset::fuzz::QuietLog();
    const std::string text = playset::fuzz::Text(data, size);

    engine::render::SortingLayers layers;
    (void)layers.Parse(text, "sorting_layers.yaml");

    engine::physics::PhysicsSettings physics;
    engine::DataError error;
    (void)engine::physics::ParsePhysicsSettings(text, "physics.yaml", physics, error);

    engine::services::RemoteSettings remote;
    (void)remote.LoadText(text, "remote_settings.yaml");

    // The sprite data names SVG files of an art folder that holds one small picture.
    static const std::string art = [] {
        const std::string dir = playset::fuzz::ScratchDir() + "/art";
        std::filesystem::create_directories(dir);
        std::ofstream(dir + "/cup.svg") << "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'>"
                                           "<rect width='10' height='10' fill='red'/></svg>";
        return dir;
    }();
    engine::render::SpriteLibrary sprites;
    sprites.SetErrorSink([](const engine::DataError&) {});
    (void)sprites.LoadArtFolder(art, playset::fuzz::WriteScratch("sprites.yaml", text));
    for (engine::render::SpriteId id = 0; id < sprites.Count(); ++id) (void)sprites.Get(id);
    return 0;
}
