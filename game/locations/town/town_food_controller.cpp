/*
 * Clones the listed food templates in one go, then plays the particle effect, if one is set, and
 * the sound; a further call lays out another set.
 */
#include "game/locations/town/town_food_controller.h"

namespace game {

void TOWN_FoodController::GenerateFood() {
    for (const engine::Ref<engine::SceneObject>& food : Food) CloneKeptProp(world(), food.get());
    if (engine::ParticlePlayer* effect = myPE01.get()) effect->Play();
    PlaySound();
}

void TOWN_FoodController::Reflect(engine::TypeBuilder<TOWN_FoodController>& t) {
    t.ENGINE_FIELD(Food).ENGINE_FIELD(myPE01);
    t.ENGINE_METHOD(GenerateFood);
}

}  // namespace game
