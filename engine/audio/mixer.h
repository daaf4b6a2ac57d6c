#pragma once
// The mixer: a fixed pool of voices (sound sources), each playing one clip, summed
// through a soft limiter. No heap allocation after construction, so Play, Stop and
// Render are safe on the audio thread's schedule.
//
// Global pause (the loading curtain between scenes): nothing sounds while it is on.
// Voices keep their place and their Playing state; a voice told to Play meanwhile
// waits at its start and is heard from the beginning once the pause ends. Voices
// paused one by one stay paused when the global pause ends.

#include <cstdint>
#include <vector>

#include "engine/audio/sound_clip.h"

namespace engine::audio {

struct VoiceId {
    static constexpr uint32_t kNone = 0xFFFFFFFFu;
    uint32_t index = kNone;
    uint32_t generation = 0;
    bool IsValid() const { return index != kNone; }
    bool operator==(const VoiceId&) const = default;
};

// How a back end guards mixer state against its audio thread; empty means single-threaded.
struct MixerLock {
    void* context = nullptr;
    void (*lock)(void*) = nullptr;
    void (*unlock)(void*) = nullptr;
};

class Mixer {
public:
    // sampleRate in Hz, channels 1 or 2 (others clamp), maxVoices fixed for the mixer's life.
    Mixer(int sampleRate, int channels, int maxVoices = 64, MixerLock lock = {});

    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }

    VoiceId CreateVoice();               // an invalid id when every voice is taken
    void DestroyVoice(VoiceId voice);    // stops it; stale or invalid ids are ignored everywhere

    // Stops the voice and gives it a clip (null for none) and the clip's loop flag.
    // The clip is not owned and must outlive its use by the voice.
    void SetClip(VoiceId voice, const SoundClip* clip);
    void Play(VoiceId voice);            // from the start, also when already playing
    void Pause(VoiceId voice);           // keeps the place; only a playing voice pauses
    void UnPause(VoiceId voice);         // continues a paused voice where it stopped
    void Stop(VoiceId voice);            // back to the start, silent
    bool IsPlaying(VoiceId voice) const; // true from Play until the clip ends or Stop/Pause (also while globally paused)
    bool IsPaused(VoiceId voice) const;  // paused by Pause (not by the global pause)
    bool IsIdle(VoiceId voice) const;    // stopped and its fade-out done: safe to destroy without a click
    double Time(VoiceId voice) const;    // seconds into the clip
    void SetVolume(VoiceId voice, float volume);  // 0..1, clamped
    void SetLoop(VoiceId voice, bool loop);

    void SetGlobalPause(bool paused);    // all voices held together (see the top of this file)
    bool IsGlobalPaused() const;
    void SetMasterVolume(float volume);  // 0..1, clamped

    // Mixes frames of interleaved output into out (overwritten), or with out null only
    // advances the voices by that many frames. The caller holds the back end's lock.
    void Render(float* out, int64_t frames);

private:
    enum class State : uint8_t { Stopped, Playing, Paused };
    struct Voice {
        const SoundClip* clip = nullptr;
        double position = 0;      // frames into the clip
        double step = 1;          // clip frames per output frame
        float volume = 1;
        bool loop = false;
        bool inUse = false;
        State state = State::Stopped;
        uint32_t generation = 0;
        int fadeIn = 0;           // frames of fade-in left after a resume
        // A short fade-out rendered after Pause/Stop so cutting a sound does not click.
        double tailPosition = 0;
        int tailLeft = 0;
    };

    class Guard;
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    void StartTail(Voice& v);
    void MixVoice(Voice& v, float* out, int64_t frames);
    void MixTail(Voice& v, float* out, int64_t frames);

    int sampleRate_;
    int channels_;
    int fadeFrames_;
    MixerLock lock_;
    std::vector<Voice> voices_;
    std::vector<uint32_t> freeList_;
    bool globalPaused_ = false;
    float masterVolume_ = 1;
};

}  // namespace engine::audio
