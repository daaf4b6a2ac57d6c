#include "engine/audio/sound_source.h"

#include <algorithm>

#include "engine/audio/audio_output.h"
#include "engine/audio/sdl_audio_output.h"
#include "engine/audio/silent_audio_output.h"
#include "engine/audio/sound_bank.h"
#include "engine/core/log.h"

namespace engine {

// Design notes.
// A source holds a mixer voice only while it sounds or is paused: scenes carry many
// more sources (every doll and prop has one) than sounds that play at once, so a voice
// is taken on Play and given back in FrameEnd once its clip has ended, or on Stop.
// Stop lets go of the voice at once; the voice itself is freed once its short fade-out
// has been heard. The system keeps the list of voices and their sources; when the
// output or the sounds are replaced, or the system goes away, it takes every voice
// back, so a source never keeps an id that a later mixer could hand to someone else.

namespace {

constexpr int kSilentRate = 48000;

bool g_globalPause = false;

std::vector<AudioSystem*>& LiveSystems() {
    static std::vector<AudioSystem*> systems;
    return systems;
}

// 0 is "no voice"; the index is stored plus one so voice 0 is not 0.
uint64_t Pack(audio::VoiceId id) {
    return id.IsValid() ? ((static_cast<uint64_t>(id.index) + 1) << 32) | id.generation : 0;
}
audio::VoiceId Unpack(uint64_t v) {
    if (v == 0) return {};
    return {static_cast<uint32_t>((v >> 32) - 1), static_cast<uint32_t>(v & 0xFFFFFFFFu)};
}

std::string Where(const SoundSource& s) { return s.object().Path(); }

}  // namespace

struct AudioSystem::Impl {
    struct Held {
        Ref<SoundSource> source;
        audio::VoiceId voice;
    };
    std::unique_ptr<audio::AudioOutput> output;
    std::unique_ptr<audio::SoundBank> bank = std::make_unique<audio::SoundBank>();
    std::vector<Held> held;
    bool suspended = false;

    audio::Mixer& mixer() { return output->GetMixer(); }

    // The source lets go of its voice; the voice fades out and is freed once idle.
    void Detach(size_t i) {
        if (SoundSource* s = held[i].source.get()) {
            s->voice_ = 0;
            s->paused_ = false;
            s->voiceClip_.clear();
        }
        held[i].source.Reset();
        mixer().Stop(held[i].voice);
    }
    void Free(size_t i) {
        mixer().DestroyVoice(held[i].voice);
        held[i] = held.back();
        held.pop_back();
    }
    // A free voice; when every one is taken, one that is only fading out is cut short.
    audio::VoiceId NewVoice() {
        audio::VoiceId v = mixer().CreateVoice();
        for (size_t i = held.size(); !v.IsValid() && i-- > 0;) {
            if (held[i].source) continue;
            Free(i);
            v = mixer().CreateVoice();
        }
        return v;
    }
    void ReleaseAll() {
        for (size_t i = held.size(); i-- > 0;) {
            Detach(i);
            Free(i);
        }
    }
    size_t IndexOf(audio::VoiceId voice) const {
        for (size_t i = 0; i < held.size(); ++i)
            if (held[i].voice == voice) return i;
        return held.size();
    }
    void Use(std::unique_ptr<audio::AudioOutput> next) {
        if (output) ReleaseAll();
        output = std::move(next);
        mixer().SetGlobalPause(g_globalPause);
        output->SetDeviceSuspended(suspended);
    }
};

// ----- AudioSystem -----

AudioSystem::AudioSystem() : impl_(std::make_unique<Impl>()) {
    impl_->Use(audio::CreateSilentAudioOutput(kSilentRate, 2, kMaxVoices));
    LiveSystems().push_back(this);
}

AudioSystem::~AudioSystem() {
    impl_->ReleaseAll();
    auto& live = LiveSystems();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // Sources of the world call back into their system while they are torn down; a
    // system that goes first must not be left in the world's list.
    if (World* w = World::Current()) w->RemoveSystem(this);
}

std::optional<DataError> AudioSystem::LoadSounds(const std::string& soundFolder) {
    auto bank = std::make_unique<audio::SoundBank>();
    if (auto error = bank->LoadDirectory(soundFolder, impl_->mixer().SampleRate())) return error;
    impl_->ReleaseAll();  // no voice may point into the old clips
    impl_->bank = std::move(bank);
    return std::nullopt;
}

bool AudioSystem::OpenOutput(bool device) {
    if (!device) {
        impl_->Use(audio::CreateSilentAudioOutput(kSilentRate, 2, kMaxVoices));
        return true;
    }
    std::string error;
    std::unique_ptr<audio::AudioOutput> out = audio::OpenSdlAudioOutput(error, kMaxVoices);
    if (!out) {
        Log::Warning("AudioSystem > OpenOutput(): " + error + "; sounds play silently");
        impl_->Use(audio::CreateSilentAudioOutput(kSilentRate, 2, kMaxVoices));
        return false;
    }
    impl_->Use(std::move(out));
    return true;
}

bool AudioSystem::HasSound(const std::string& name) const { return impl_->bank->Find(name) != nullptr; }

std::vector<std::string> AudioSystem::SoundNames() const { return impl_->bank->Names(); }

void AudioSystem::SetGlobalPause(bool paused) {
    g_globalPause = paused;
    for (AudioSystem* s : LiveSystems()) s->impl_->mixer().SetGlobalPause(paused);
}

bool AudioSystem::GlobalPause() { return g_globalPause; }

void AudioSystem::SetSuspended(bool suspended) {
    impl_->suspended = suspended;
    impl_->output->SetDeviceSuspended(suspended);
}

void AudioSystem::FrameEnd(World& world) {
    Impl& m = *impl_;
    m.output->Update(world.time().deltaTime);  // only the silent output counts game time
    audio::Mixer& mixer = m.mixer();
    for (size_t i = m.held.size(); i-- > 0;) {
        const audio::VoiceId v = m.held[i].voice;
        if (SoundSource* s = m.held[i].source.get()) {
            if (mixer.IsPlaying(v) || mixer.IsPaused(v)) {
                // Fields set by the game take effect while the sound runs.
                mixer.SetVolume(v, s->volume);
                mixer.SetLoop(v, s->loop);
                continue;
            }
            m.Detach(i);  // its clip ended
        }
        if (mixer.IsIdle(v)) m.Free(i);
    }
}

AudioSystem* AudioSystem::Of(const World& world) { return world.GetSystem<AudioSystem>(); }

// ----- SoundSource -----

void SoundSource::Reflect(TypeBuilder<SoundSource>& t) {
    t.Field("clip", &SoundSource::clip)
        .Field("volume", &SoundSource::volume)
        .Field("loop", &SoundSource::loop)
        .Field("playOnStart", &SoundSource::playOnStart);
    t.Method("Play", &SoundSource::Play)
        .Method("PlayClip", &SoundSource::PlayClip)
        .Method("Pause", &SoundSource::Pause)
        .Method("Stop", &SoundSource::Stop);
}

namespace {

// The source's system, warning once per run when the world has none (a test world
// without sound, for instance): sources then stay silent and never play.
AudioSystem* SystemOf(const SoundSource& s) {
    AudioSystem* sys = AudioSystem::Of(s.world());
    static bool warned = false;
    if (!sys && !warned) {
        warned = true;
        Log::Warning("SoundSource > Play(): the world has no AudioSystem; sounds stay silent");
    }
    return sys;
}

}  // namespace

void SoundSource::Play() {
    AudioSystem* sys = SystemOf(*this);
    if (!sys) return;
    AudioSystem::Impl& m = *sys->impl_;
    audio::Mixer& mixer = m.mixer();
    audio::VoiceId v = Unpack(voice_);
    if (paused_ && voiceClip_ == clip.name && mixer.IsPaused(v)) {
        mixer.UnPause(v);
        paused_ = false;
        return;
    }
    if (clip.empty()) {
        Log::Error("ERROR INSIDE : SoundSource > Play() : no clip on " + Where(*this));
        return;
    }
    const audio::SoundClip* sound = m.bank->Find(clip.name);
    if (!sound) {
        Log::Error("ERROR INSIDE : SoundSource > Play() : no sound named '" + clip.name + "' on " + Where(*this));
        return;
    }
    if (m.IndexOf(v) == m.held.size()) {
        v = m.NewVoice();
        if (!v.IsValid()) {
            Log::Warning("SoundSource > Play(): all " + std::to_string(AudioSystem::kMaxVoices) +
                         " voices are sounding; skipped '" + clip.name + "' on " + Where(*this));
            return;
        }
        m.held.push_back({Ref<SoundSource>(this), v});
        voice_ = Pack(v);
        voiceClip_.clear();
    }
    if (voiceClip_ != clip.name) {
        mixer.SetClip(v, sound);
        voiceClip_ = clip.name;
    }
    mixer.SetLoop(v, loop);
    mixer.SetVolume(v, volume);
    mixer.Play(v);
    paused_ = false;
    startedFrame_ = world().time().frameCount;
}

void SoundSource::PlayClip(const std::string& name) {
    if (clip.name != name) {
        clip.name = name;
        clip.cachedId = -1;
    }
    voiceClip_.clear();  // from its start, even when the same clip was paused
    paused_ = false;
    Play();
}

void SoundSource::Pause() {
    if (voice_ == 0) return;
    AudioSystem* sys = AudioSystem::Of(world());
    if (!sys) return;
    audio::Mixer& mixer = sys->impl_->mixer();
    const audio::VoiceId v = Unpack(voice_);
    if (!mixer.IsPlaying(v)) return;
    mixer.Pause(v);
    paused_ = true;
}

void SoundSource::Stop() {
    paused_ = false;
    if (voice_ == 0) return;
    AudioSystem* sys = AudioSystem::Of(world());
    if (!sys) {
        voice_ = 0;
        return;
    }
    AudioSystem::Impl& m = *sys->impl_;
    const size_t i = m.IndexOf(Unpack(voice_));
    if (i < m.held.size()) m.Detach(i);  // stops with a short fade and clears ours
    else voice_ = 0;
}

bool SoundSource::IsPlaying() const {
    if (voice_ == 0) return false;
    AudioSystem* sys = AudioSystem::Of(world());
    return sys && sys->impl_->mixer().IsPlaying(Unpack(voice_));
}

bool SoundSource::IsPaused() const {
    if (voice_ == 0) return false;
    AudioSystem* sys = AudioSystem::Of(world());
    return sys && sys->impl_->mixer().IsPaused(Unpack(voice_));
}

float SoundSource::Time() const {
    if (voice_ == 0) return 0;
    AudioSystem* sys = AudioSystem::Of(world());
    return sys ? static_cast<float>(sys->impl_->mixer().Time(Unpack(voice_))) : 0.0f;
}

void SoundSource::OnStart() {
    if (playOnStart) Play();
}

void SoundSource::OnDisable() { Stop(); }

void SoundSource::OnDestroy() { Stop(); }

void RegisterAudioTypes(TypeRegistry& registry) { registry.Add<SoundSource>(); }

}  // namespace engine
