/*
 * Connects the food button to its controller: ButtonPressed starts the base's Press, which calls
 * Dispatch to run the table's row.
 */
#include "game/locations/town/town_button_food.h"

#include "engine/core/log.h"
#include "game/locations/common/dispatch_table.h"

namespace game {

namespace {

using Row = DispatchRow<TOWN_Button_Food>;
// Both wildcards make this row fit every press, so a missing controller shows up only in the log,
// not in Dispatch's result.
constexpr Row kTable[] = {
    {kAnyScene, kAnyButton,
     [](TOWN_Button_Food& b) {
         if (TOWN_FoodController* food = b.myController.get()) food->GenerateFood();
         else engine::Log::Error("ERROR INSIDE : TOWN_Button_Food > ButtonPressed() no myController");
     }},
};

}  // namespace

void TOWN_Button_Food::ButtonPressed() { Press(1); }

bool TOWN_Button_Food::Dispatch(int scene, int button) {
    return RunDispatch<TOWN_Button_Food>(kTable, *this, scene, button);
}

void TOWN_Button_Food::Reflect(engine::TypeBuilder<TOWN_Button_Food>& t) {
    t.ENGINE_FIELD(myController);
    t.ENGINE_METHOD(ButtonPressed);
}

}  // namespace game
