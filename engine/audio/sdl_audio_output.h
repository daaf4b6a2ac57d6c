#pragma once
// The device output: SDL2 audio with a callback that renders the mixer on SDL's audio
// thread. Mixer calls from the game lock the device, so state changes never tear.

#include <memory>
#include <string>

#include "engine/audio/audio_output.h"

namespace engine::audio {

// Opens the default device (float or 16-bit, stereo, about 10 ms buffers, preferredRate
// if the device allows). Null with a reason in error when there is no usable device.
std::unique_ptr<AudioOutput> OpenSdlAudioOutput(std::string& error, int maxVoices = 64, int preferredRate = 48000);

}  // namespace engine::audio
