#pragma once
// The game's clips by name, synthesized from the recipe files at start-up.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/sound_clip.h"
#include "engine/core/data_error.h"

namespace engine::audio {

class SoundBank {
public:
    // Reads every *.yaml file of dir (in name order) and synthesizes its recipes at
    // sampleRate. On any error (bad file, a name given twice, also across files or
    // against clips already loaded) returns it and leaves the bank as it was.
    std::optional<DataError> LoadDirectory(const std::string& dir, int sampleRate);

    // The same for one file.
    std::optional<DataError> LoadFile(const std::string& path, int sampleRate);

    // The clip of that name or null; valid for the bank's lifetime.
    const SoundClip* Find(std::string_view name) const;

    std::vector<std::string> Names() const;  // sorted

private:
    std::optional<DataError> LoadFiles(const std::vector<std::string>& paths, int sampleRate);

    std::map<std::string, std::unique_ptr<SoundClip>, std::less<>> clips_;
};

}  // namespace engine::audio
