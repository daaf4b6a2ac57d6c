#pragma once
// ISLAND_CabinetController_02: the Island shop, opened through TOWN_Button_Cabinet; it
// plays two effects.
// Each cabinet opens once (CabinetController); TOWN_Button_Cabinet calls its open
// operation, and the controller hides the cabinet's own button once it is open.

#include "game/locations/common/cabinet_controller.h"

namespace game {

class ISLAND_CabinetController_02 final : public CabinetController {
    ENGINE_COMPONENT_DERIVED(ISLAND_CabinetController_02, CabinetController)
public:
    using ObjectRef = engine::Ref<engine::SceneObject>;
    using EffectRef = engine::Ref<engine::ParticlePlayer>;

    std::vector<ObjectRef> cabinetProps01;  // templates, cloned in order
    ObjectRef cabinetWindow01;  // the closed looks
    ObjectRef cabinetColliders01;  // the open cabinets' colliders, off while closed
    ObjectRef cabinetButton01;  // the opening UI buttons
    EffectRef myPE01, myPE02;

    ISLAND_CabinetController_02();
    void GenerateUnlockedCabinet01();  // sets PERSISTENCE.I02_ShopIsOpen

    static void Reflect(engine::TypeBuilder<ISLAND_CabinetController_02>& t);

protected:
    CabinetButtonStyle ButtonStyle() const override { return CabinetButtonStyle::OwnButton; }
};

}  // namespace game
