#pragma once
// ISLAND_CabinetController_01: the Island harbour's diving-gear cabinet and school
// canteen, opened through TOWN_Button_Cabinet; the first plays two effects, so the
// second's is myPE03.
// Each cabinet opens once (CabinetController); TOWN_Button_Cabinet calls its open
// operation, and the controller hides the cabinet's own button once it is open.

#include "game/locations/common/cabinet_controller.h"

namespace game {

class ISLAND_CabinetController_01 final : public CabinetController {
    ENGINE_COMPONENT_DERIVED(ISLAND_CabinetController_01, CabinetController)
public:
    using ObjectRef = engine::Ref<engine::SceneObject>;
    using EffectRef = engine::Ref<engine::ParticlePlayer>;

    std::vector<ObjectRef> cabinetProps01, cabinetProps02;  // templates, cloned in order
    ObjectRef cabinetWindow01, cabinetWindow02;  // the closed looks
    // the open cabinets' colliders, off while closed
    ObjectRef cabinetColliders01, cabinetColliders02;
    ObjectRef cabinetButton01, cabinetButton02;  // the opening UI buttons
    EffectRef myPE01, myPE02, myPE03;

    ISLAND_CabinetController_01();
    void GenerateUnlockedCabinet01();  // sets PERSISTENCE.I01_DivingEquipmentIsOpen
    void GenerateUnlockedCabinet02();  // sets PERSISTENCE.I01_SchoolCanteenIsOpen

    static void Reflect(engine::TypeBuilder<ISLAND_CabinetController_01>& t);

protected:
    CabinetButtonStyle ButtonStyle() const override { return CabinetButtonStyle::OwnButton; }
};

}  // namespace game
