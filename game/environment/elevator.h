#pragma once
// ENV_Elevator: a lift between floors. Its buttons (UI_SceneChange) have it close its
// doors; when the closing animation ends, an animation event calls ChangeScene and the
// button pressed loads its floor.

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "game/world/navigation/ui_scene_change.h"

namespace game {

class ENV_Elevator : public engine::Component, public SceneChangeLift {
    ENGINE_COMPONENT(ENV_Elevator)
public:
    enum class ElevatorButtonsType : int { direction = 0, numbers = 1 };
    ENGINE_NESTED_ENUM_NAMES(ElevatorButtonsType, direction, numbers)

    ElevatorButtonsType thisElevator = ElevatorButtonsType::direction;
    engine::Ref<engine::Animator> myAnimator;
    engine::Ref<UI_SceneChange> UpButton;
    engine::Ref<UI_SceneChange> DownButton;
    engine::Ref<UI_SceneChange> NumberedButton;  // the numbered button pressed last
    int direction = 0;                           // 0 up, 1 down
    int targetFloor = 0;                         // the floor number pressed last

    // ----- what the lift's buttons call (SceneChangeLift) -----
    void CloseDoors(UI_SceneChange::ElevatorDirection buttonDirection) override;
    void CloseDoors_FloorNumbers(int buttonPushed, UI_SceneChange& instanceOfButton) override;

    // At the end of the closing animation: the pressed button changes the scene.
    void ChangeScene();

    static void Reflect(engine::TypeBuilder<ENV_Elevator>& t);
};

}  // namespace game
