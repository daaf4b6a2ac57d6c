/*
 * Registers five cabinets in one list during construction, three for the salon followed by two for
 * the shop, and offers a named opening method for each. Those methods pass a fixed index to the
 * base class, so the order of the constructor's calls and the indices must change together.
 * Reflect publishes the fields and the opening methods by name.
 */
#include "game/locations/town/town_cabinet_controller_03.h"

namespace game {

TOWN_CabinetController_03::TOWN_CabinetController_03() {
    // First entry, index 0. The braces fill places by position; window, colliders and button share
    // one type, so swapping two of them would still compile.
    AddCabinet({&cabinetProps01, &cabinetWindow01, &cabinetColliders01, &cabinetButton01, {&myPE01},
                &PERSISTENCE::T03_SalonIsOpen_01});
    AddCabinet({&cabinetProps02, &cabinetWindow02, &cabinetColliders02, &cabinetButton02, {&myPE02},
                &PERSISTENCE::T03_SalonIsOpen_02});
    AddCabinet({&cabinetProps03, &cabinetWindow03, &cabinetColliders03, &cabinetButton03, {&myPE03},
                &PERSISTENCE::T03_SalonIsOpen_03});
    // The shop follows on at index 3; a salon cabinet inserted above would shift both shop indices
    // by one.
    AddCabinet({&cabinetProps04, &cabinetWindow04, &cabinetColliders04, &cabinetButton04, {&myPE04},
                &PERSISTENCE::T03_ShopIsOpen_01});
    AddCabinet({&cabinetProps05, &cabinetWindow05, &cabinetColliders05, &cabinetButton05, {&myPE05},
                &PERSISTENCE::T03_ShopIsOpen_02});
}

void TOWN_CabinetController_03::GenerateSalon01() { OpenCabinet(0); }
void TOWN_CabinetController_03::GenerateSalon02() { OpenCabinet(1); }
void TOWN_CabinetController_03::GenerateSalon03() { OpenCabinet(2); }
// Shop numbering restarts at 01 while the index runs on, so shop 01 is 3 and shop 02 is 4.
void TOWN_CabinetController_03::GenerateShop01() { OpenCabinet(3); }
void TOWN_CabinetController_03::GenerateShop02() { OpenCabinet(4); }

void TOWN_CabinetController_03::Reflect(engine::TypeBuilder<TOWN_CabinetController_03>& t) {
    t
        .ENGINE_FIELD(cabinetProps01)
        .ENGINE_FIELD(cabinetWindow01)
        .ENGINE_FIELD(cabinetColliders01)
        .ENGINE_FIELD(cabinetButton01)
        .ENGINE_FIELD(cabinetProps02)
        .ENGINE_FIELD(cabinetWindow02)
        .ENGINE_FIELD(cabinetColliders02)
        .ENGINE_FIELD(cabinetButton02)
        .ENGINE_FIELD(cabinetProps03)
        .ENGINE_FIELD(cabinetWindow03)
        .ENGINE_FIELD(cabinetColliders03)
        .ENGINE_FIELD(cabinetButton03)
        .ENGINE_FIELD(cabinetProps04)
        .ENGINE_FIELD(cabinetWindow04)
        .ENGINE_FIELD(cabinetColliders04)
        .ENGINE_FIELD(cabinetButton04)
        .ENGINE_FIELD(cabinetProps05)
        .ENGINE_FIELD(cabinetWindow05)
        .ENGINE_FIELD(cabinetColliders05)
        .ENGINE_FIELD(cabinetButton05)
        .ENGINE_FIELD(myPE01)
        .ENGINE_FIELD(myPE02)
        .ENGINE_FIELD(myPE03)
        .ENGINE_FIELD(myPE04)
        .ENGINE_FIELD(myPE05);
    t
        .ENGINE_METHOD(GenerateSalon01)
        .ENGINE_METHOD(GenerateSalon02)
        .ENGINE_METHOD(GenerateSalon03)
        .ENGINE_METHOD(GenerateShop01)
        .ENGINE_METHOD(GenerateShop02);
}

}  // namespace game
