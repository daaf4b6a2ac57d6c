#pragma once
// The headless output: no device; voices advance by the game time given to Update.

#include <memory>

#include "engine/audio/audio_output.h"

namespace engine::audio {

// A silent output whose mixer runs at sampleRate Hz with 1 or 2 channels.
std::unique_ptr<AudioOutput> CreateSilentAudioOutput(int sampleRate = 48000, int channels = 2, int maxVoices = 64);

}  // namespace engine::audio
