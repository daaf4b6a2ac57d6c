/*
 * Describes the shop as this controller's single cabinet, tied to its PERSISTENCE flag, and opens
 * it on request. The entry points at the object's own fields, which may be filled in after the
 * constructor has run.
 */
#include "game/locations/island/island_cabinet_controller_02.h"

namespace game {

ISLAND_CabinetController_02::ISLAND_CabinetController_02() {
    AddCabinet({&cabinetProps01, &cabinetWindow01, &cabinetColliders01, &cabinetButton01, {&myPE01, &myPE02},
                &PERSISTENCE::I02_ShopIsOpen});
}

// Index 0 is the cabinet added by the constructor's one AddCabinet call.
void ISLAND_CabinetController_02::GenerateUnlockedCabinet01() { OpenCabinet(0); }

void ISLAND_CabinetController_02::Reflect(engine::TypeBuilder<ISLAND_CabinetController_02>& t) {
    t
        .ENGINE_FIELD(cabinetProps01)
        .ENGINE_FIELD(cabinetWindow01)
        .ENGINE_FIELD(cabinetColliders01)
        .ENGINE_FIELD(cabinetButton01)
        .ENGINE_FIELD(myPE01)
        .ENGINE_FIELD(myPE02);
    t
        .ENGINE_METHOD(GenerateUnlockedCabinet01);
}

}  // namespace game
