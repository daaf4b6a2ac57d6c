#pragma once
// ISLAND_BabyController: babies in the Island's beach houses and daycare, handed out by
// TOWN_Button_Baby. A house baby comes at babyPosition_House; daycare babies take the
// left and the right cot in turn, the left first after every load of the scene.

#include "game/locations/common/baby_generator.h"

namespace game {

class ISLAND_BabyController final : public BabyGenerator {
    ENGINE_COMPONENT_DERIVED(ISLAND_BabyController, BabyGenerator)
public:
    ObjectRef babyPosition_House, babyPosition_Daycare01, babyPosition_Daycare02;  // spawn points
    engine::Ref<engine::ParticlePlayer> PE_House, PE_Mall_01, PE_Mall_02;
    bool babyOnLeft = true;  // the next daycare baby takes the left cot

    void OnStart() override;
    void GenerateBaby();
    void GenerateBaby_Daycare();

    static void Reflect(engine::TypeBuilder<ISLAND_BabyController>& t);
};

}  // namespace game
