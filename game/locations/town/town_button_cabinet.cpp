/*
 * Maps a scene index and button number to the cabinet operation to run. Dispatch searches kTable,
 * and the row found passes a controller reference and one of its methods to Open, which makes the
 * call or logs the gap.
 */
#include "game/locations/town/town_button_cabinet.h"

#include <string>

#include "engine/core/log.h"
#include "game/locations/common/dispatch_table.h"

namespace game {

namespace {

// Runs `open` on the controller `ref` names; a missing one is a setup error of the scene.
template <class Controller>
void Open(TOWN_Button_Cabinet& button, engine::Ref<Controller>& ref, void (Controller::*open)()) {
    // The template parameter ties the method to the reference's own class, so a row pairing one
    // controller with another's method does not compile.
    if (Controller* controller = ref.get()) {
        (controller->*open)();
        return;
    }
    // The name comes from the static type, since there is no object to ask here.
    engine::Log::Error("ERROR INSIDE : TOWN_Button_Cabinet > ButtonPressed() no " +
                       Controller::StaticType().name + " on '" + button.object().Path() + "'");
}

using Row = DispatchRow<TOWN_Button_Cabinet>;
// Scene 1 with button 3 fits no row, so Dispatch returns false; scene 2 with button 3 opens the
// shop.
constexpr Row kTable[] = {
    {1, 1,
     [](TOWN_Button_Cabinet& b) {
         Open(b, b.myCabinetController01, &ISLAND_CabinetController_01::GenerateUnlockedCabinet01);
     }},
    {1, 2,
     [](TOWN_Button_Cabinet& b) {
         Open(b, b.myCabinetController01, &ISLAND_CabinetController_01::GenerateUnlockedCabinet02);
     }},
    {2, kAnyButton,
     [](TOWN_Button_Cabinet& b) {
         Open(b, b.myCabinetController02, &ISLAND_CabinetController_02::GenerateUnlockedCabinet01);
     }},
};

}  // namespace

bool TOWN_Button_Cabinet::Dispatch(int scene, int button) {
    return RunDispatch<TOWN_Button_Cabinet>(kTable, *this, scene, button);
}

void TOWN_Button_Cabinet::Reflect(engine::TypeBuilder<TOWN_Button_Cabinet>& t) {
    t.ENGINE_FIELD(myCabinetController01).ENGINE_FIELD(myCabinetController02);
}

}  // namespace game
