/*
 * Registers a single cabinet during construction and opens it on request through the base class.
 * The entry carries field addresses, not values, so construction may come before the scene data is
 * filled in.
 */
#include "game/locations/town/town_cabinet_controller_02.h"

namespace game {

TOWN_CabinetController_02::TOWN_CabinetController_02() {
    AddCabinet({&cabinetProps01, &cabinetWindow01, &cabinetColliders01, &cabinetButton01, {&myPE01},
                &PERSISTENCE::T02_HospitalIsOpen});
}

void TOWN_CabinetController_02::GenerateHospitalShelves01() { OpenCabinet(0); }

void TOWN_CabinetController_02::Reflect(engine::TypeBuilder<TOWN_CabinetController_02>& t) {
    t
        .ENGINE_FIELD(cabinetProps01)
        .ENGINE_FIELD(cabinetWindow01)
        .ENGINE_FIELD(cabinetColliders01)
        .ENGINE_FIELD(cabinetButton01)
        .ENGINE_FIELD(myPE01);
    t
        .ENGINE_METHOD(GenerateHospitalShelves01);
}

}  // namespace game
