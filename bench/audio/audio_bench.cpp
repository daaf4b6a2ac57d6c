// Start-up synthesis of the game's clips and the mixer's cost per device buffer.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/sound_recipe.h"
#include "engine/audio/synthesizer.h"

namespace {

std::string SoundsDir() {
    const char* root = std::getenv("PLAYSET_ROOT");
    return std::string(root && *root ? root : PLAYSET_SOURCE_ROOT) + "/content/sounds";
}

// Parsing and synthesizing every starter recipe, as the game does at start-up.
void BM_LoadAllStarterSounds(benchmark::State& state) {
    const int rate = static_cast<int>(state.range(0));
    for (auto _ : state) {
        engine::audio::SoundBank bank;
        auto error = bank.LoadDirectory(SoundsDir(), rate);
        if (error) {
            state.SkipWithError(error->ToString().c_str());
            return;
        }
        benchmark::DoNotOptimize(bank.Find("music_house"));
    }
}
BENCHMARK(BM_LoadAllStarterSounds)->Arg(44100)->Arg(48000)->Unit(benchmark::kMillisecond);

// Mixing 32 playing voices (mono and stereo clips) into one stereo device buffer of
// 1024 frames (21 ms at 48 kHz).
void BM_Mix32VoicesPerBuffer(benchmark::State& state) {
    engine::audio::SoundBank bank;
    if (auto error = bank.LoadDirectory(SoundsDir(), 48000)) {
        state.SkipWithError(error->ToString().c_str());
        return;
    }
    std::vector<const engine::audio::SoundClip*> clips;
    for (const std::string& name : bank.Names()) clips.push_back(bank.Find(name));
    engine::audio::Mixer mixer(48000, 2, 32);
    std::vector<engine::audio::VoiceId> voices;
    for (int i = 0; i < 32; ++i) {
        voices.push_back(mixer.CreateVoice());
        mixer.SetClip(voices.back(), clips[static_cast<size_t>(i) % clips.size()]);
        mixer.SetLoop(voices.back(), true);  // keep all 32 sounding
        mixer.Play(voices.back());
    }
    constexpr int kFrames = 1024;
    std::vector<float> out(kFrames * 2);
    for (auto _ : state) {
        mixer.Render(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_Mix32VoicesPerBuffer)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
