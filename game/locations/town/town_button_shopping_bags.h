#pragma once
// TOWN_Button_ShoppingBags: the kitchen's shopping-bag button. A press in scene 1 sets
// down two shopping bags of TOWN_ShoppingBagsController; in any other scene it gives
// nothing. Either way the button then rests (CooldownButton).

#include "game/locations/common/cooldown_button.h"
#include "game/locations/town/town_shopping_bags_controller.h"

namespace game {

class TOWN_Button_ShoppingBags final : public CooldownButton01 {
    ENGINE_COMPONENT_DERIVED(TOWN_Button_ShoppingBags, CooldownButton01)
public:
    engine::Ref<TOWN_ShoppingBagsController> myController;

    void ButtonPressed();

    static void Reflect(engine::TypeBuilder<TOWN_Button_ShoppingBags>& t);

protected:
    bool Dispatch(int scene, int button) override;
};

}  // namespace game
