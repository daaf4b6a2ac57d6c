#pragma once
// Renders a sound recipe into a clip: oscillators, sweeps, envelopes and a low-pass,
// summed in float. Deterministic: the same recipe and rate give the same samples.

#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_recipe.h"

namespace engine::audio {

// Mono unless the recipe pans something; sampleRate is clamped to 8000..192000 Hz.
SoundClip Synthesize(const SoundRecipe& recipe, int sampleRate);

}  // namespace engine::audio
