// Animation controllers and particle effects on fuzzed text.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/particle_effect.h"
#include "fuzz/fuzz_support.h"

// Feeds one input, as text, to the controller parser and then to the effect parser, each filling a
// fresh list that is dropped on return. Parse results are ignored because malformed text is
// expected; a crash is what ends a run early.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    playset::fuzz::QuietLog();
    const std::string text = playset::fuzz::Text(data, size);
    std::vector<std::shared_ptr<const engine::anim::AnimatorControllerDef>> controllers;
    (void)engine::anim::ParseAnimatorControllers(text, "anim/fuzz.yaml", controllers);
    std::vector<std::shared_ptr<const engine::anim::ParticleEffectDef>> effects;
    (void)engine::anim::ParseParticleEffects(text, "effects/fuzz.yaml", effects);
    return 0;
}
