/*
 * Registers two shelf units with the base class when the component is built, then opens them by
 * their position in that list. The entries are given addresses of member fields, so values filled
 * in after construction are still found through them.
 */
#include "game/locations/town/town_cabinet_controller_01.h"

namespace game {

TOWN_CabinetController_01::TOWN_CabinetController_01() {
    AddCabinet({&cabinetProps01, &cabinetWindow01, &cabinetColliders01, &cabinetButton01, {&myPE01},
                &PERSISTENCE::T01_SupermarketIsOpen_01});
    // nullptr fills the colliders place, so the button and effect after it keep their own
    // positions in the entry.
    AddCabinet({&cabinetProps02, &cabinetWindow02, nullptr, &cabinetButton02, {&myPE02},
                &PERSISTENCE::T01_SupermarketIsOpen_02});
}

void TOWN_CabinetController_01::GenerateSupermarketShelves01() { OpenCabinet(0); }
void TOWN_CabinetController_01::GenerateSupermarketShelves02() { OpenCabinet(1); }

void TOWN_CabinetController_01::Reflect(engine::TypeBuilder<TOWN_CabinetController_01>& t) {
    t
        .ENGINE_FIELD(cabinetProps01)
        .ENGINE_FIELD(cabinetWindow01)
        .ENGINE_FIELD(cabinetColliders01)
        .ENGINE_FIELD(cabinetButton01)
        .ENGINE_FIELD(cabinetProps02)
        .ENGINE_FIELD(cabinetWindow02)
        .ENGINE_FIELD(cabinetButton02)
        .ENGINE_FIELD(myPE01)
        .ENGINE_FIELD(myPE02);
    t
        .ENGINE_METHOD(GenerateSupermarketShelves01)
        .ENGINE_METHOD(GenerateSupermarketShelves02);
}

}  // namespace game
