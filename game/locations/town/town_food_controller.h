#pragma once
// TOWN_FoodController: a set of food laid out in the house's kitchen, handed out by
// TOWN_Button_Food: every Food template cloned where it stands, kept for the run.

#include <vector>

#include "engine/anim/particle_player.h"
#include "game/locations/common/spawn_step.h"

namespace game {

class TOWN_FoodController final : public LocationMaker {
    ENGINE_COMPONENT_DERIVED(TOWN_FoodController, LocationMaker)
public:
    std::vector<engine::Ref<engine::SceneObject>> Food;  // templates, cloned in list order
    engine::Ref<engine::ParticlePlayer> myPE01;

    void GenerateFood();

    static void Reflect(engine::TypeBuilder<TOWN_FoodController>& t);

private:
    void MakerTag() override {}
};

}  // namespace game
