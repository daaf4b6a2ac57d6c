/*
 * Routes presses of two buttons to the baby controller by scene and button number. ButtonPressed
 * hands the number to the base's Press, which comes back through Dispatch to search kTable, and
 * the row found calls Generate.
 */
#include "game/locations/town/town_button_baby.h"

#include "engine/core/log.h"
#include "game/locations/common/dispatch_table.h"

namespace game {

namespace {

// Takes the controller's method as a pointer, so the rows share one null test. With no controller
// the press is logged and makes no baby, yet RunDispatch still returns true because a row fitted.
void Generate(TOWN_Button_Baby& b, void (ISLAND_BabyController::*make)()) {
    if (ISLAND_BabyController* babies = b.myController.get()) {
        (babies->*make)();
        return;
    }
    engine::Log::Error("ERROR INSIDE : TOWN_Button_Baby > ButtonPressed() no myController on '" +
                       b.object().Path() + "'");
}

using Row = DispatchRow<TOWN_Button_Baby>;
// Scene 2 with button 3 fits no row and makes nothing, while scene 3 takes any number.
constexpr Row kTable[] = {
    {2, 1, [](TOWN_Button_Baby& b) { Generate(b, &ISLAND_BabyController::GenerateBaby); }},
    {2, 2, [](TOWN_Button_Baby& b) { Generate(b, &ISLAND_BabyController::GenerateBaby_Daycare); }},
    {3, kAnyButton, [](TOWN_Button_Baby& b) { Generate(b, &ISLAND_BabyController::GenerateBaby); }},
};

}  // namespace

TOWN_Button_Baby::TOWN_Button_Baby() {
    // The base constructor has already run, so these parts follow the first button's.
    AddFace({&myButton02, &myAnimator02, &UnclickedButton02, &RadialTimer02, &LoadingBar02, &currentAmount02,
             &timerRunning02});
}

void TOWN_Button_Baby::ButtonPressed(int button) { Press(button); }

bool TOWN_Button_Baby::Dispatch(int scene, int button) {
    return RunDispatch<TOWN_Button_Baby>(kTable, *this, scene, button);
}

void TOWN_Button_Baby::Reflect(engine::TypeBuilder<TOWN_Button_Baby>& t) {
    t.ENGINE_FIELD(myController)
        .ENGINE_FIELD(myButton02)
        .ENGINE_FIELD(myAnimator02)
        .ENGINE_FIELD(UnclickedButton02)
        .ENGINE_FIELD(RadialTimer02)
        .ENGINE_FIELD(LoadingBar02)
        .ENGINE_FIELD(currentAmount02)
        .ENGINE_FIELD(timerRunning02);
    t.ENGINE_METHOD(ButtonPressed);
}

}  // namespace game
