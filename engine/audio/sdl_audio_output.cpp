/*
 * Plays the game's mixer through an SDL device. Open starts SDL's audio subsystem, opens a device,
 * builds the mixer at the rate and channel count the device reports, and then unpauses it. From
 * there SDL pulls sound by calling Callback, which renders straight into the stream of a float
 * device, or through a scratch buffer for a 16-bit one. The game and the audio thread share the
 * mixer, so it is given a lock made from SDL's device lock.
 */
#include "engine/audio/sdl_audio_output.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace engine::audio {

namespace {

class SdlAudioOutput final : public AudioOutput {
public:
    SdlAudioOutput() = default;
    // SDL holds this object's address as userdata and the mixer's lock refers to device_, so the
    // object has to stay where it was created.
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    // Closing the device stops the callback before mixer_ and scratch_ are destroyed. The two
    // checks let a half-finished Open be cleaned up as well.
    ~SdlAudioOutput() override {
        if (device_ != 0) SDL_CloseAudioDevice(device_);
        if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Open(int maxVoices, int preferredRate, std::string& error) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = std::string("SDL audio is not available: ") + SDL_GetError();
            return false;
        }
        initialised_ = true;
        SDL_AudioSpec want{};
        want.freq = preferredRate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 512;
        want.callback = &SdlAudioOutput::Callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                      SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_FORMAT_CHANGE);
        if (device_ != 0 && have.format != AUDIO_F32SYS && have.format != AUDIO_S16SYS) {
            // A format we do not write ourselves: let SDL convert from float instead.
            SDL_CloseAudioDevice(device_);
            device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        }
        if (device_ == 0) {
            error = std::string("no audio device could be opened: ") + SDL_GetError();
            return false;
        }
        format_ = have.format;
        channels_ = have.channels;
        // At least 256 frames, so the chunk size in Callback cannot be zero and its loop makes
        // progress.
        scratch_.assign(static_cast<size_t>(std::max<int>(have.samples, 256)) * have.channels, 0.0f);
        MixerLock lock{&device_, [](void* d) { SDL_LockAudioDevice(*static_cast<SDL_AudioDeviceID*>(d)); },
                       [](void* d) { SDL_UnlockAudioDevice(*static_cast<SDL_AudioDeviceID*>(d)); }};
        mixer_ = std::make_unique<Mixer>(have.freq, have.channels, maxVoices, lock);
        // The device opens paused. It starts here, once the mixer_, format_ and scratch_ that
        // Callback reads are in place.
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    // Valid after Open has succeeded; OpenSdlAudioOutput returns null otherwise.
    Mixer& GetMixer() override { return *mixer_; }
    void Update(double) override {}  // the device's clock drives the mixer

    void SetDeviceSuspended(bool suspended) override {
        suspended_ = suspended;
        SDL_PauseAudioDevice(device_, suspended ? 1 : 0);
    }
    bool IsDeviceSuspended() const override { return suspended_; }

private:
    // Runs on SDL's audio thread with the device lock held.
    static void Callback(void* user, Uint8* stream, int length) {
        auto* self = static_cast<SdlAudioOutput*>(user);
        const int ch = self->channels_;
        if (self->format_ == AUDIO_F32SYS) {
            self->mixer_->Render(reinterpret_cast<float*>(stream), length / static_cast<int>(sizeof(float) * ch));
            return;
        }
        // 16-bit device: mix into the float scratch buffer in chunks and convert.
        auto* out = reinterpret_cast<Sint16*>(stream);
        // length is in bytes: 2048 bytes of 16-bit stereo are 512 frames of 4 bytes.
        int64_t frames = length / static_cast<int>(sizeof(Sint16) * ch);
        const int64_t chunk = static_cast<int64_t>(self->scratch_.size()) / ch;
        while (frames > 0) {
            const int64_t n = std::min(frames, chunk);
            self->mixer_->Render(self->scratch_.data(), n);
            // Clamping comes first because converting an out-of-range float to Sint16 is
            // undefined; 1.5 becomes 32767 and -1.0 becomes -32767.
            for (int64_t i = 0; i < n * ch; ++i)
                out[i] = static_cast<Sint16>(std::clamp(self->scratch_[i], -1.0f, 1.0f) * 32767.0f);
            out += n * ch;
            frames -= n;
        }
    }

    SDL_AudioDeviceID device_ = 0;
    bool initialised_ = false;
    bool suspended_ = false;
    SDL_AudioFormat format_ = AUDIO_F32SYS;
    int channels_ = 2;
    std::vector<float> scratch_;
    std::unique_ptr<Mixer> mixer_;
};

}  // namespace

std::unique_ptr<AudioOutput> OpenSdlAudioOutput(std::string& error, int maxVoices, int preferredRate) {
    auto output = std::make_unique<SdlAudioOutput>();
    if (!output->Open(maxVoices, preferredRate, error)) return nullptr;
    return output;
}

}  // namespace engine::audio
