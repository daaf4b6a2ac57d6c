#pragma once
// TOWN_BagsController: backpacks and cases for the house's hall, handed out two at a
// time by TOWN_Button_Backpack. The two are drawn from casesList with the no-repeat pick
// (never one of the last five drawn while the list is long enough) and spawned at the
// first two LuggagePositionsShop spots.

#include <vector>

#include "engine/anim/particle_player.h"
#include "game/common/no_repeat_pick.h"
#include "game/locations/common/spawn_step.h"

namespace game {

class TOWN_BagsController final : public LocationMaker {
    ENGINE_COMPONENT_DERIVED(TOWN_BagsController, LocationMaker)
public:
    using ObjectRef = engine::Ref<engine::SceneObject>;
    static constexpr int kHistory = 5;

    std::vector<ObjectRef> casesList;             // backpack and case templates
    std::vector<ObjectRef> LuggagePositionsShop;  // spawn points; the first two are used
    engine::Ref<engine::ParticlePlayer> PEShop;
    ObjectRef newLuggage01, newLuggage02;         // the two made last
    int NextCase01 = 0, NextCase02 = 0;           // the indices drawn last

    void GenerateBackpacks();

    static void Reflect(engine::TypeBuilder<TOWN_BagsController>& t);

private:
    void MakerTag() override {}
    ObjectRef Spawn(int index, int spot);

    NoRepeatPick lastFiveCases_{kHistory};  // lives as long as the component
};

}  // namespace game
