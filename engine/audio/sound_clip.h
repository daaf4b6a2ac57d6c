#pragma once
// A synthesized sound held in memory: interleaved float samples in -1..1.

#include <cstdint>
#include <string>
#include <vector>

namespace engine::audio {

struct SoundClip {
    std::string name;            // recipe name, for logs
    int sampleRate = 48000;      // frames per second
    int channels = 1;            // 1 (mono) or 2 (interleaved left, right)
    bool loop = false;           // default loop flag for voices that take this clip
    std::vector<float> samples;  // frames * channels values

    int64_t Frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
    double Seconds() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0; }
};

}  // namespace engine::audio
