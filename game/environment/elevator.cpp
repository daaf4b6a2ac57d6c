/*
 * Splits a lift ride into two phases. A button press records which button was used and fires the
 * "Close" trigger; ChangeScene later reads that record and lets the button load the scene. The
 * recorded fields are the only link between the two phases, so they are set before the trigger.
 */
#include "game/environment/elevator.h"

namespace game {

void ENV_Elevator::CloseDoors(UI_SceneChange::ElevatorDirection buttonDirection) {
    direction = static_cast<int>(buttonDirection);
    if (engine::Animator* animator = myAnimator.get()) animator->SetTrigger("Close");
}

void ENV_Elevator::CloseDoors_FloorNumbers(int buttonPushed, UI_SceneChange& instanceOfButton) {
    NumberedButton = &instanceOfButton;
    targetFloor = buttonPushed;
    if (engine::Animator* animator = myAnimator.get()) animator->SetTrigger("Close");
}

void ENV_Elevator::ChangeScene() {
    if (thisElevator == ElevatorButtonsType::numbers) {
        if (UI_SceneChange* button = NumberedButton.get()) {
            // The button loads by SceneIndex, so its target floor is copied there before the call.
            button->SceneIndex = button->ElevatorTargetFloor;
            button->ChangeScene();
        }
        return;
    }
    // A direction other than 0 or 1 selects no button, and the scene stays as it is.
    UI_SceneChange* button = direction == 1 ? DownButton.get() : direction == 0 ? UpButton.get() : nullptr;
    if (button) button->ChangeScene();
}

void ENV_Elevator::Reflect(engine::TypeBuilder<ENV_Elevator>& t) {
    t.ENGINE_FIELD(thisElevator)
        .ENGINE_FIELD(myAnimator)
        .ENGINE_FIELD(UpButton)
        .ENGINE_FIELD(DownButton)
        .ENGINE_FIELD(NumberedButton)
        .ENGINE_FIELD(direction)
        .ENGINE_FIELD(targetFloor);
    t.ENGINE_METHOD(ChangeScene);
}

}  // namespace game
