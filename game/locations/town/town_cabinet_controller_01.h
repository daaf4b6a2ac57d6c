#pragma once
// TOWN_CabinetController_01: the supermarket shelves of the Town: two shelf units; the
// second has no colliders object.
// Each cabinet opens once (CabinetController); its open operation is bound to its own
// UI button, which it hides once the cabinet is open.

#include "game/locations/common/cabinet_controller.h"

namespace game {

class TOWN_CabinetController_01 final : public CabinetController {
    ENGINE_COMPONENT_DERIVED(TOWN_CabinetController_01, CabinetController)
public:
    using ObjectRef = engine::Ref<engine::SceneObject>;
    using EffectRef = engine::Ref<engine::ParticlePlayer>;

    std::vector<ObjectRef> cabinetProps01, cabinetProps02;  // templates, cloned in order
    ObjectRef cabinetWindow01, cabinetWindow02;  // the closed looks
    ObjectRef cabinetColliders01;  // the open cabinets' colliders, off while closed
    ObjectRef cabinetButton01, cabinetButton02;  // the opening UI buttons
    EffectRef myPE01, myPE02;

    TOWN_CabinetController_01();
    void GenerateSupermarketShelves01();  // sets PERSISTENCE.T01_SupermarketIsOpen_01
    void GenerateSupermarketShelves02();  // sets PERSISTENCE.T01_SupermarketIsOpen_02

    static void Reflect(engine::TypeBuilder<TOWN_CabinetController_01>& t);

protected:
    CabinetButtonStyle ButtonStyle() const override { return CabinetButtonStyle::OwnButton; }
};

}  // namespace game
