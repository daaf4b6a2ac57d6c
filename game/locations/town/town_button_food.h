#pragma once
// TOWN_Button_Food: the house's food button. A press hands out the food of
// TOWN_FoodController in any scene, then the button rests (CooldownButton).

#include "game/locations/common/cooldown_button.h"
#include "game/locations/town/town_food_controller.h"

namespace game {

class TOWN_Button_Food final : public CooldownButton01 {
    ENGINE_COMPONENT_DERIVED(TOWN_Button_Food, CooldownButton01)
public:
    engine::Ref<TOWN_FoodController> myController;

    void ButtonPressed();

    static void Reflect(engine::TypeBuilder<TOWN_Button_Food>& t);

protected:
    bool Dispatch(int scene, int button) override;
};

}  // namespace game
