/*
 * Builds the set of clips that the game looks up by name. Both public loaders end in LoadFiles,
 * which works in three passes: parse the files, check the names, then synthesize. Clips are stored
 * in the last pass, so an error found in the first two leaves clips_ untouched.
 */
#include "engine/audio/sound_bank.h"

#include "engine/audio/sound_recipe.h"
#include "engine/audio/synthesizer.h"
#include "engine/core/yaml_support.h"

namespace engine::audio {

std::optional<DataError> SoundBank::LoadDirectory(const std::string& dir, int sampleRate) {
    std::vector<std::string> paths;
    if (auto e = yaml::ListFiles(dir, ".yaml", false, "sound recipe", paths)) return e;
    return LoadFiles(paths, sampleRate);
}

std::optional<DataError> SoundBank::LoadFile(const std::string& path, int sampleRate) {
    return LoadFiles({path}, sampleRate);
}

std::optional<DataError> SoundBank::LoadFiles(const std::vector<std::string>& paths, int sampleRate) {
    // Parse everything first, so a bad file loads nothing at all.
    std::vector<SoundRecipe> recipes;
    for (const std::string& path : paths)
        if (auto error = LoadSoundRecipeFile(path, recipes)) return error;

    // Keys and pointers refer into recipes, so that vector must not change while seen is in use.
    std::map<std::string_view, const SoundRecipe*> seen;
    for (const SoundRecipe& r : recipes) {
        const SoundRecipe* earlier = seen.count(r.name) ? seen[r.name] : nullptr;
        // The parser already rejects a name repeated within one file; this catches repeats across
        // files and against clips from earlier loads. The later recipe is reported, with the place
        // of the earlier one when both belong to this load.
        if (earlier || clips_.count(r.name)) {
            DataError e;
            e.file = r.file;
            e.line = r.line;
            e.objectPath = r.name;
            e.message = earlier ? "recipe name already used at " + earlier->file + ":" + std::to_string(earlier->line)
                                : "recipe name already loaded";
            return e;
        }
        seen[r.name] = &r;
    }
    for (const SoundRecipe& r : recipes) clips_[r.name] = std::make_unique<SoundClip>(Synthesize(r, sampleRate));
    return std::nullopt;
}

const SoundClip* SoundBank::Find(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second.get();
}

std::vector<std::string> SoundBank::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, clip] : clips_) names.push_back(name);
    return names;
}

}  // namespace engine::audio
