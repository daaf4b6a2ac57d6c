#include "engine/audio/sound_bank.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/audio/sound_recipe.h"
#include "engine/audio/synthesizer.h"

namespace engine::audio {

std::optional<DataError> SoundBank::LoadDirectory(const std::string& dir, int sampleRate) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        DataError e;
        e.file = dir;
        e.message = "the sound recipe folder does not exist";
        return e;
    }
    std::vector<std::string> paths;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".yaml" && it->is_regular_file(ec)) paths.push_back(it->path().string());
    if (ec) {
        DataError e;
        e.file = dir;
        e.message = "cannot list the sound recipe folder: " + ec.message();
        return e;
    }
    std::sort(paths.begin(), paths.end());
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

    std::map<std::string_view, const SoundRecipe*> seen;
    for (const SoundRecipe& r : recipes) {
        const SoundRecipe* earlier = seen.count(r.name) ? seen[r.name] : nullptr;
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
