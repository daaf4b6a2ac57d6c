#pragma once
// Writes a clip as a 16-bit PCM WAV file, to listen to recipes while tuning them.

#include <string>

#include "engine/audio/sound_clip.h"

namespace engine::audio {

// False when the file cannot be written; samples outside -1..1 are clamped.
bool WriteWav(const std::string& path, const SoundClip& clip);

}  // namespace engine::audio
