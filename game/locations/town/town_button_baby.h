#pragma once
// TOWN_Button_Baby: the Island's two baby buttons (the class keeps the Town prefix). In
// scene 2 button 1 brings a house baby and button 2 a daycare baby; in scene 3 either
// button brings a house baby; then the pressed button rests (CooldownButton).

#include "game/locations/common/cooldown_button.h"
#include "game/locations/island/island_baby_controller.h"

namespace game {

class TOWN_Button_Baby final : public CooldownButton01 {
    ENGINE_COMPONENT_DERIVED(TOWN_Button_Baby, CooldownButton01)
public:
    using ObjectRef = engine::Ref<engine::SceneObject>;

    engine::Ref<ISLAND_BabyController> myController;
    // the second button's parts (the first's are CooldownButton01's)
    engine::Ref<engine::UIButton> myButton02;
    engine::Ref<engine::Animator> myAnimator02;
    ObjectRef UnclickedButton02, RadialTimer02;
    engine::Ref<engine::UIImage> LoadingBar02;
    float currentAmount02 = 0;
    bool timerRunning02 = false;

    TOWN_Button_Baby();
    void ButtonPressed(int button);

    static void Reflect(engine::TypeBuilder<TOWN_Button_Baby>& t);

protected:
    bool Dispatch(int scene, int button) override;
};

}  // namespace game
