// Sound recipes on fuzzed text, each one that parses synthesized (at a low rate, to
// keep runs quick; the recipe's own limits bound its length).

#include <cstddef>
#include <cstdint>

#include "engine/audio/sound_recipe.h"
#include "engine/audio/synthesizer.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    playset::fuzz::QuietLog();
    std::vector<engine::audio::SoundRecipe> recipes;
    if (engine::audio::ParseSoundRecipes(playset::fuzz::Text(data, size), "sounds/fuzz.yaml", recipes)) return 0;
    for (const engine::audio::SoundRecipe& r : recipes) (void)engine::audio::Synthesize(r, 8000);
    return 0;
}
