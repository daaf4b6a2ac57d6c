/*
 * Shows the curtain, then loads scene 1 from a routine after a one-second wait.
 */
#include "game/world/navigation/ui_boat_button.h"

#include "engine/core/world.h"
#include "game/world/navigation/loading_curtain.h"

namespace game {

void UI_BoatButton::ReturnToHotel() {
    // Disabled before the wait begins, so that a second press cannot start another load.
    if (engine::UIButton* button = myButton.get()) button->interactable = false;
    ShowLoadingCurtain(SharedLoadingCurtain(), true);
    StartRoutine(WaitAndLoad());
}

engine::Routine UI_BoatButton::WaitAndLoad() {
    co_await engine::WaitSeconds{1.0f};
    ShowDrawerButton(true);
    world().LoadScene(1);
}

void UI_BoatButton::Reflect(engine::TypeBuilder<UI_BoatButton>& t) {
    t.ENGINE_FIELD(myButton);
    t.ENGINE_METHOD(ReturnToHotel);
}

}  // namespace game
