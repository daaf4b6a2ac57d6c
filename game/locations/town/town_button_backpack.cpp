/*
 * Connects the bag button to its controller: ButtonPressed starts the base's Press, which calls
 * Dispatch to run the table's row.
 */
#include "game/locations/town/town_button_backpack.h"

#include "engine/core/log.h"
#include "game/locations/common/dispatch_table.h"

namespace game {

namespace {

using Row = DispatchRow<TOWN_Button_Backpack>;
// The single row fits every pair, so Dispatch returns true even when the controller is missing and
// the press is only logged.
constexpr Row kTable[] = {
    {kAnyScene, kAnyButton,
     [](TOWN_Button_Backpack& b) {
         if (TOWN_BagsController* bags = b.myController.get()) bags->GenerateBackpacks();
         else engine::Log::Error("ERROR INSIDE : TOWN_Button_Backpack > ButtonPressed() no myController");
     }},
};

}  // namespace

// Number 1 selects the first button's cool-down.
void TOWN_Button_Backpack::ButtonPressed() { Press(1); }

bool TOWN_Button_Backpack::Dispatch(int scene, int button) {
    return RunDispatch<TOWN_Button_Backpack>(kTable, *this, scene, button);
}

void TOWN_Button_Backpack::Reflect(engine::TypeBuilder<TOWN_Button_Backpack>& t) {
    t.ENGINE_FIELD(myController);
    t.ENGINE_METHOD(ButtonPressed);
}

}  // namespace game
