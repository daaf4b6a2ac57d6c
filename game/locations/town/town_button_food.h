#pragma once
// TOWN_Button_Food: the house's food button. A press hands out the food of
// TOWN_FoodController in any scene, then the button rests (CooldownButton).

#include "game/locations/common/cooldown_button.h"
#include "game/locations/town/town_food_controller.h"

namespace game {

class TOWN_Button_Food final : public CooldownButton {
    ENGINE_COMPONENT_DERIVED(TOWN_Button_Food, CooldownButton)
public:
    engine::Ref<TOWN_FoodController> myController;
    engine::Ref<engine::UIButton> myButton;
    engine::Ref<engine::Animator> myAnimator;
    engine::Ref<engine::SceneObject> UnclickedButton01;  // the idle face
    engine::Ref<engine::SceneObject> RadialTimer01;      // shown while the button rests
    engine::Ref<engine::UIImage> LoadingBar01;           // the ring that fills
    float currentAmount01 = 0;                           // 0 to 100
    bool timerRunning01 = false;

    TOWN_Button_Food();
    void ButtonPressed();

    static void Reflect(engine::TypeBuilder<TOWN_Button_Food>& t);

protected:
    bool Dispatch(int scene, int button) override;
};

}  // namespace game
