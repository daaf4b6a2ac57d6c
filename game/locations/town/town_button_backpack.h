#pragma once
// TOWN_Button_Backpack: the hall's bag button. A press hands out two bags of
// TOWN_BagsController in any scene, then the button rests (CooldownButton).

#include "game/locations/common/cooldown_button.h"
#include "game/locations/town/town_bags_controller.h"

namespace game {

class TOWN_Button_Backpack final : public CooldownButton01 {
    ENGINE_COMPONENT_DERIVED(TOWN_Button_Backpack, CooldownButton01)
public:
    engine::Ref<TOWN_BagsController> myController;

    void ButtonPressed();

    static void Reflect(engine::TypeBuilder<TOWN_Button_Backpack>& t);

protected:
    bool Dispatch(int scene, int button) override;
};

}  // namespace game
