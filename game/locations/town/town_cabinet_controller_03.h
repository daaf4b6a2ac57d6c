#pragma once
// TOWN_CabinetController_03: the Town's salon and boutique: three salon cabinets and two
// shop cabinets.
// Each cabinet opens once (CabinetController); its open operation is bound to its own
// UI button, which it hides once the cabinet is open.

#include "game/locations/common/cabinet_controller.h"

namespace game {

class TOWN_CabinetController_03 final : public CabinetController {
    ENGINE_COMPONENT_DERIVED(TOWN_CabinetController_03, CabinetController)
public:
    using ObjectRef = engine::Ref<engine::SceneObject>;
    using EffectRef = engine::Ref<engine::ParticlePlayer>;

    // templates, cloned in order
    std::vector<ObjectRef> cabinetProps01, cabinetProps02, cabinetProps03, cabinetProps04, cabinetProps05;
    // the closed looks
    ObjectRef cabinetWindow01, cabinetWindow02, cabinetWindow03, cabinetWindow04, cabinetWindow05;
    // the open cabinets' colliders, off while closed
    ObjectRef cabinetColliders01, cabinetColliders02, cabinetColliders03,
              cabinetColliders04, cabinetColliders05;
    // the opening UI buttons
    ObjectRef cabinetButton01, cabinetButton02, cabinetButton03, cabinetButton04, cabinetButton05;
    EffectRef myPE01, myPE02, myPE03, myPE04, myPE05;

    TOWN_CabinetController_03();
    void GenerateSalon01();  // sets PERSISTENCE.T03_SalonIsOpen_01
    void GenerateSalon02();  // sets PERSISTENCE.T03_SalonIsOpen_02
    void GenerateSalon03();  // sets PERSISTENCE.T03_SalonIsOpen_03
    void GenerateShop01();  // sets PERSISTENCE.T03_ShopIsOpen_01
    void GenerateShop02();  // sets PERSISTENCE.T03_ShopIsOpen_02

    static void Reflect(engine::TypeBuilder<TOWN_CabinetController_03>& t);

protected:
    CabinetButtonStyle ButtonStyle() const override { return CabinetButtonStyle::OwnButton; }
};

}  // namespace game
