#pragma once
// TOWN_Button_Cabinet: the Island's numbered cabinet buttons (the class keeps the Town
// prefix). In scene 1 button 1 opens the diving gear and button 2 the school canteen of
// ISLAND_CabinetController_01; in scene 2 any button opens the shop of
// ISLAND_CabinetController_02. Any other press only plays its sound.

#include "game/locations/common/cabinet_button.h"
#include "game/locations/island/island_cabinet_controller_01.h"
#include "game/locations/island/island_cabinet_controller_02.h"

namespace game {

class TOWN_Button_Cabinet final : public CabinetButton {
    ENGINE_COMPONENT_DERIVED(TOWN_Button_Cabinet, CabinetButton)
public:
    engine::Ref<ISLAND_CabinetController_01> myCabinetController01;  // the harbour's (scene 1)
    engine::Ref<ISLAND_CabinetController_02> myCabinetController02;  // the beach's (scene 2)

    static void Reflect(engine::TypeBuilder<TOWN_Button_Cabinet>& t);

protected:
    bool Dispatch(int scene, int button) override;
};

}  // namespace game
