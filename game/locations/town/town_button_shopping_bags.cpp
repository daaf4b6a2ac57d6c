/*
 * Connects the shopping-bag button to its controller for one scene: ButtonPressed starts the
 * base's Press, which calls Dispatch to search the table.
 */
#include "game/locations/town/town_button_shopping_bags.h"

#include "engine/core/log.h"
#include "game/locations/common/dispatch_table.h"

namespace game {

namespace {

using Row = DispatchRow<TOWN_Button_ShoppingBags>;
// Only scene index 1 fits. In scene 2 no row runs, so no bags are made, nothing is logged here and
// Dispatch returns false.
constexpr Row kTable[] = {
    {1, kAnyButton,
     [](TOWN_Button_ShoppingBags& b) {
         if (TOWN_ShoppingBagsController* bags = b.myController.get()) bags->GenerateShoppingBags();
         else engine::Log::Error("ERROR INSIDE : TOWN_Button_ShoppingBags > ButtonPressed() no myController");
     }},
};

}  // namespace

void TOWN_Button_ShoppingBags::ButtonPressed() { Press(1); }

bool TOWN_Button_ShoppingBags::Dispatch(int scene, int button) {
    return RunDispatch<TOWN_Button_ShoppingBags>(kTable, *this, scene, button);
}

void TOWN_Button_ShoppingBags::Reflect(engine::TypeBuilder<TOWN_Button_ShoppingBags>& t) {
    t.ENGINE_FIELD(myController);
    t.ENGINE_METHOD(ButtonPressed);
}

}  // namespace game
