/*
 * Describes two cabinets to the base class in the constructor and later opens them by index. Each
 * entry ties a cabinet's parts and effects to the PERSISTENCE flag that records it as open. The
 * entries hold addresses of this object's own fields, so references filled in after construction
 * are still found.
 */
#include "game/locations/island/island_cabinet_controller_01.h"

namespace game {

ISLAND_CabinetController_01::ISLAND_CabinetController_01() {
    // The order of these calls fixes the indices used by OpenCabinet: the diving gear is 0 and the
    // canteen is 1.
    AddCabinet({&cabinetProps01, &cabinetWindow01, &cabinetColliders01, &cabinetButton01, {&myPE01, &myPE02},
                &PERSISTENCE::I01_DivingEquipmentIsOpen});
    AddCabinet({&cabinetProps02, &cabinetWindow02, &cabinetColliders02, &cabinetButton02, {&myPE03},
                &PERSISTENCE::I01_SchoolCanteenIsOpen});
}

void ISLAND_CabinetController_01::GenerateUnlockedCabinet01() { OpenCabinet(0); }
void ISLAND_CabinetController_01::GenerateUnlockedCabinet02() { OpenCabinet(1); }

void ISLAND_CabinetController_01::Reflect(engine::TypeBuilder<ISLAND_CabinetController_01>& t) {
    t
        .ENGINE_FIELD(cabinetProps01)
        .ENGINE_FIELD(cabinetWindow01)
        .ENGINE_FIELD(cabinetColliders01)
        .ENGINE_FIELD(cabinetButton01)
        .ENGINE_FIELD(cabinetProps02)
        .ENGINE_FIELD(cabinetWindow02)
        .ENGINE_FIELD(cabinetColliders02)
        .ENGINE_FIELD(cabinetButton02)
        .ENGINE_FIELD(myPE01)
        .ENGINE_FIELD(myPE02)
        .ENGINE_FIELD(myPE03);
    t
        .ENGINE_METHOD(GenerateUnlockedCabinet01)
        .ENGINE_METHOD(GenerateUnlockedCabinet02);
}

}  // namespace game
