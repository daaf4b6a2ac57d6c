/*
 * Picks a baby template at random and spawns it as a kept prop. ChooseBaby stores its choice in
 * baby and SpawnBaby reads it from there, so a choice has to come before the first spawn; spawning
 * again without choosing repeats the same template.
 */
#include "game/locations/common/baby_generator.h"

#include <algorithm>
#include <array>

#include "engine/core/random.h"
#include "engine/core/world.h"

namespace game {

void BabyGenerator::ChooseBaby() {
    const std::array<ObjectRef*, 8> babies = {&Kitty_Girl, &Kitty_Boy,   &Bunny_Girl, &Bunny_Boy,
                                              &Fluffy_Girl, &Fluffy_Boy, &Pug_Girl,   &Pug_Boy};
    // The clamp keeps the draw inside the array whatever a derived class returns from BabyCount.
    const int count = std::clamp(BabyCount(), 1, static_cast<int>(babies.size()));
    // The upper bound is exclusive. With a count of 4 the draw is 1 to 4, and a 3 takes babies[2],
    // Bunny_Girl.
    randomInt = engine::Random::Range(1, count + 1);
    baby = *babies[randomInt - 1];
}

// The effect plays even when the spawn returns null.
engine::SceneObject* BabyGenerator::SpawnBaby(const ObjectRef& spot, engine::ParticlePlayer* effect,
                                              const char* caller) {
    engine::SceneObject* clone = SpawnKeptProp(world(), baby.get(), spot.get(), caller);
    if (effect) effect->Play();
    return clone;
}

void BabyGenerator::Reflect(engine::TypeBuilder<BabyGenerator>& t) {
    t.ENGINE_FIELD(Kitty_Girl)
        .ENGINE_FIELD(Kitty_Boy)
        .ENGINE_FIELD(Bunny_Girl)
        .ENGINE_FIELD(Bunny_Boy)
        .ENGINE_FIELD(Fluffy_Girl)
        .ENGINE_FIELD(Fluffy_Boy)
        .ENGINE_FIELD(Pug_Girl)
        .ENGINE_FIELD(Pug_Boy)
        .ENGINE_FIELD(baby)
        .ENGINE_FIELD(randomInt);
}

}  // namespace game
