#pragma once
// TOWN_CabinetController_02: the Town's medicine cabinet (its chemist's shelves): one
// cabinet.
// Each cabinet opens once (CabinetController); its open operation is bound to its own
// UI button, which it hides once the cabinet is open.

#include "game/locations/common/cabinet_controller.h"

namespace game {

class TOWN_CabinetController_02 final : public CabinetController {
    ENGINE_COMPONENT_DERIVED(TOWN_CabinetController_02, CabinetController)
public:
    using ObjectRef = engine::Ref<engine::SceneObject>;
    using EffectRef = engine::Ref<engine::ParticlePlayer>;

    std::vector<ObjectRef> cabinetProps01;  // templates, cloned in order
    ObjectRef cabinetWindow01;  // the closed looks
    ObjectRef cabinetColliders01;  // the open cabinets' colliders, off while closed
    ObjectRef cabinetButton01;  // the opening UI buttons
    EffectRef myPE01;

    TOWN_CabinetController_02();
    void GenerateHospitalShelves01();  // sets PERSISTENCE.T02_HospitalIsOpen

    static void Reflect(engine::TypeBuilder<TOWN_CabinetController_02>& t);

protected:
    CabinetButtonStyle ButtonStyle() const override { return CabinetButtonStyle::OwnButton; }
};

}  // namespace game
