#pragma once
// TOWN_ShoppingBagsController: two shopping bags set down in the house's kitchen by
// TOWN_Button_ShoppingBags, at the first two LuggagePositionsShop spots.

#include <vector>

#include "engine/anim/particle_player.h"
#include "game/locations/common/spawn_step.h"

namespace game {

class TOWN_ShoppingBagsController final : public LocationMaker {
    ENGINE_COMPONENT_DERIVED(TOWN_ShoppingBagsController, LocationMaker)
public:
    using ObjectRef = engine::Ref<engine::SceneObject>;

    ObjectRef ShoppingBag;                        // the template
    std::vector<ObjectRef> LuggagePositionsShop;  // spawn points; the first two are used
    engine::Ref<engine::ParticlePlayer> PEShop;
    ObjectRef newShoppingBag01, newShoppingBag02;  // the two made last

    void GenerateShoppingBags();

    static void Reflect(engine::TypeBuilder<TOWN_ShoppingBagsController>& t);

private:
    void MakerTag() override {}
};

}  // namespace game
