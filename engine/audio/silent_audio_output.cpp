/*
 * Drives a mixer from game time instead of a device: Update turns seconds into whole frames,
 * renders them without a buffer and keeps the fraction in pending_ for the next call.
 */
#include "engine/audio/silent_audio_output.h"

#include <cmath>

namespace engine::audio {

namespace {

class SilentAudioOutput final : public AudioOutput {
public:
    SilentAudioOutput(int sampleRate, int channels, int maxVoices) : mixer_(sampleRate, channels, maxVoices) {}

    Mixer& GetMixer() override { return mixer_; }

    void Update(double gameSeconds) override {
        if (suspended_ || !std::isfinite(gameSeconds) || gameSeconds <= 0) return;
        // Whole frames only; the remainder carries over so many small steps do not drift.
        pending_ += gameSeconds * mixer_.SampleRate();
        // The small tolerance lets 799.9999999 count as 800 frames, which can leave pending_ just
        // below zero, hence the reset. With 4.8 pending, 4 are rendered and 0.8 is kept.
        const double frames = std::floor(pending_ + 1e-6);
        pending_ -= frames;
        if (pending_ < 0) pending_ = 0;
        mixer_.Render(nullptr, static_cast<int64_t>(frames));
    }

    void SetDeviceSuspended(bool suspended) override { suspended_ = suspended; }
    bool IsDeviceSuspended() const override { return suspended_; }

private:
    Mixer mixer_;
    double pending_ = 0;
    bool suspended_ = false;
};

}  // namespace

std::unique_ptr<AudioOutput> CreateSilentAudioOutput(int sampleRate, int channels, int maxVoices) {
    return std::make_unique<SilentAudioOutput>(sampleRate, channels, maxVoices);
}

}  // namespace engine::audio
