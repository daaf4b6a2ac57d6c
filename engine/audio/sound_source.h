#pragma once
// A sound source on an object: plays a clip from the sound bank (recipes synthesized at
// start-up). Pause keeps the place, Play after Pause resumes there. AudioSystem owns
// the mixer and output and the one global pause (the window in the background, the
// loading curtain).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/data_error.h"
#include "engine/core/world.h"

namespace engine {

class SoundSource : public Component {
    ENGINE_COMPONENT(SoundSource)
public:
    SoundRef clip;
    float volume = 1;
    bool loop = false;
    bool playOnStart = false;

    void Play();
    void PlayClip(const std::string& name);  // sets clip, then plays from its start
    void Pause();
    void Stop();
    bool IsPlaying() const;                  // false while paused
    bool IsPaused() const;                   // paused by Pause (not by the global pause)
    float Time() const;                      // s into the clip; 0 when stopped
    // The frame (World time frameCount) of the last Play that started the clip from its
    // start, not a resume; -1 before the first. Scripts check sounds started this frame.
    int StartedFrame() const { return startedFrame_; }

    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;
    static void Reflect(TypeBuilder<SoundSource>& t);

private:
    friend class AudioSystem;
    uint64_t voice_ = 0;
    bool paused_ = false;
    int startedFrame_ = -1;
    std::string voiceClip_;  // the clip the voice holds, to tell a new clip from a resume
};

class AudioSystem : public System {
public:
    AudioSystem();
    ~AudioSystem() override;
    // Synthesizes every recipe file (*.yaml) of the folder at the output's rate and
    // replaces the sounds (every voice stops). A bad file: its error, and the sounds
    // loaded before stay.
    std::optional<DataError> LoadSounds(const std::string& soundFolder);
    // The SDL device when `device`, the silent output otherwise (the default, for
    // headless runs). False, and silent, when no device opens. Every voice stops.
    bool OpenOutput(bool device);
    bool HasSound(const std::string& name) const;

    // The one global pause: every source stops sounding and resumes where it was.
    static void SetGlobalPause(bool paused);
    static bool GlobalPause();
    // The app went to the background: the output stops and every voice holds its place.
    void SetSuspended(bool suspended);
    // Sources allowed to sound at once; a Play beyond that is logged and skipped.
    static constexpr int kMaxVoices = 64;

    void FrameEnd(World& world) override;
    static AudioSystem* Of(const World& world);

    // Sounds from the last LoadSounds, by name (sorted).
    std::vector<std::string> SoundNames() const;

private:
    friend class SoundSource;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The audio area's component types, for scene data.
void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace engine
