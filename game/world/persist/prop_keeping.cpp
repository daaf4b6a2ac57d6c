#include "game/world/persist/prop_keeping.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/body2d.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/world/camera/camera_controller.h"
#include "game/common/by_name.h"
#include "game/world/persist/doll_persistence.h"
#include "game/world/persist/keeping_rules.h"
#include "game/world/persist/persist_dolls.h"
#include "game/world/state/persistence.h"

namespace game {

using engine::FieldInfo;
using engine::ValueKind;

namespace {

// The Prop_Controller fields SAMURAIkitty reads and writes, looked up once per class.
struct PropSlots {
    const engine::TypeInfo* type = nullptr;
    const FieldInfo* propIsOnLevel = nullptr;
    const FieldInfo* isChildedToDoll = nullptr;
    const FieldInfo* onPlate = nullptr;
    const FieldInfo* overDoll = nullptr;
    const FieldInfo* isFarmAnimal = nullptr;
    const FieldInfo* farmAnimalIsSleeping = nullptr;
    const FieldInfo* farmAnimalType = nullptr;
    const FieldInfo* AnimalFace = nullptr;
    const FieldInfo* inMachine = nullptr;
    const FieldInfo* machineObject = nullptr;
    const FieldInfo* cupboardCount = nullptr;
    const FieldInfo* isFoodTray = nullptr;
    const FieldInfo* OriginalScale = nullptr;
    const FieldInfo* Props = nullptr;
    const FieldInfo* mySortingGroup = nullptr;
    const FieldInfo* mySpriteRenderer = nullptr;
};

void FillPropSlots(PropSlots& s, const engine::TypeInfo& type) {
    s.propIsOnLevel = byname::FindField(type, "propIsOnLevel", ValueKind::Int);
    s.isChildedToDoll = byname::FindField(type, "isChildedToDoll", ValueKind::Bool);
    s.onPlate = byname::FindField(type, "onPlate", ValueKind::Bool);
    s.overDoll = byname::FindField(type, "overDoll", ValueKind::Bool);
    s.isFarmAnimal = byname::FindField(type, "isFarmAnimal", ValueKind::Bool);
    s.farmAnimalIsSleeping = byname::FindField(type, "farmAnimalIsSleeping", ValueKind::Bool);
    s.farmAnimalType = byname::FindField(type, "farmAnimalType", ValueKind::Int);
    s.AnimalFace = byname::FindField(type, "AnimalFace", ValueKind::ComponentRef);
    s.inMachine = byname::FindField(type, "inMachine", ValueKind::Bool);
    s.machineObject = byname::FindField(type, "machineObject", ValueKind::ObjectRef);
    s.cupboardCount = byname::FindField(type, "cupboardCount", ValueKind::Int);
    s.isFoodTray = byname::FindField(type, "isFoodTray", ValueKind::Bool);
    s.OriginalScale = byname::FindField(type, "OriginalScale", ValueKind::Vec3);
    s.Props = byname::FindField(type, "Props", ValueKind::ObjectRef);
    s.mySortingGroup = byname::FindField(type, "mySortingGroup", ValueKind::ComponentRef);
    s.mySpriteRenderer = byname::FindField(type, "mySpriteRenderer", ValueKind::ComponentRef);
}

// Switching a collider off and on makes the physics test its contacts afresh.
void Retrigger(engine::SceneObject* o) {
    if (!o) return;
    if (auto* box = o->GetComponent<engine::BoxCollider>()) {
        box->SetEnabled(false);
        box->SetEnabled(true);
    }
}

constexpr int kBarnAnimal = 2;  // Prop_Controller farmAnimal: pony 0, chicken 1, barn 2

}  // namespace

PropKeepTypes PropKeepTypes::Of(engine::World& world) {
    PropKeepTypes t;
    t.shopTrolley = byname::Type(world, "Shop_Trolley");
    t.farmAnimalFace = byname::Type(world, "FARM_Animal_Face");
    t.hospitalTray = byname::Type(world, "HOSPITAL_Tray");
    t.christmasPlate = byname::Type(world, "XMAS_Plate");
    t.dollController = byname::Type(world, "Doll_Controller");
    return t;
}

void KeepPropAfterLoad(engine::Component& prop) {
    KeepPropAfterLoad(prop, prop.world().activeSceneIndex(), PropKeepTypes::Of(prop.world()));
}

void KeepPropAfterLoad(engine::Component& prop, int scene, const PropKeepTypes& types) {
    const PropSlots& f = byname::SlotsFor<PropSlots>(prop.Type(), FillPropSlots);
    engine::SceneObject& self = prop.object();

    // 1. A sleeping barn animal wakes.
    if (byname::Read<bool>(f.isFarmAnimal, &prop) && byname::Read<bool>(f.farmAnimalIsSleeping, &prop)) {
        const int* kind = byname::At<int>(f.farmAnimalType, &prop);
        if (kind && *kind == kBarnAnimal) {
            auto* face = dynamic_cast<engine::Component*>(byname::Target(f.AnimalFace, &prop));
            if (!face) face = byname::InChildren(self, types.farmAnimalFace);
            byname::Call(face, "Sleep", false);
        }
    }

    // 2. A prop carrying a shop trolley is freed from the doll that pushed it.
    engine::Component* trolley = byname::InChildren(self, types.shopTrolley);
    if (trolley) {
        byname::Write(f.isChildedToDoll, &prop, false);
        if (auto* props = dynamic_cast<engine::SceneObject*>(byname::Target(f.Props, &prop))) self.SetParent(props);
        else DetachKeptAlive(self);
        byname::Write(f.overDoll, &prop, false);
        byname::Call(trolley, "DetachFromDoll");
    }

    // 3. Food on a plate that hangs under a doll, the dolls' keeper or the camera travels with it.
    if (byname::Read<bool>(f.onPlate, &prop)) {
        engine::SceneObject* root = self.root();
        if (root->GetComponent<PERSIST_DOLLS>() || root->GetComponent<Camera_Controller>() ||
            byname::On(*root, types.dollController))
            byname::Write(f.isChildedToDoll, &prop, true);
    }

    // 4. Props held by a doll travel with the doll.
    if (byname::Read<bool>(f.isChildedToDoll, &prop)) return;

    const int* level = byname::At<int>(f.propIsOnLevel, &prop);
    const PropVisibility visibility = PlanPropAfterLoad(scene, level ? *level : 0);
    if (visibility == PropVisibility::Unchanged) return;

    auto* box = self.GetComponent<engine::BoxCollider>();
    auto* body = self.GetComponent<engine::Body>();
    if (visibility == PropVisibility::Hide) {
        self.SetLocalScale({0, 0, 0});
        if (box) box->SetEnabled(false);
        if (body) body->SetSimulated(false);
        return;
    }

    const engine::Vec3* original = byname::At<engine::Vec3>(f.OriginalScale, &prop);
    self.SetLocalScale(original ? *original : engine::Vec3{1, 1, 1});
    if (box) box->SetEnabled(true);
    if (body) body->SetSimulated(true);
    if (int* cupboard = byname::At<int>(f.cupboardCount, &prop)) *cupboard = 0;
    if (byname::Read<bool>(f.inMachine, &prop)) {
        if (auto* machine = byname::At<engine::RefBase>(f.machineObject, &prop)) {
            PERSISTENCE* persistence = PERSISTENCE::instance.get();
            machine->handle = persistence ? persistence->WashingMachine.handle : engine::Handle{};
        }
    }
    if (byname::Read<bool>(f.isFoodTray, &prop)) byname::Call(byname::InChildren(self, types.hospitalTray), "RepositionFoodProps");
    if (trolley) {
        auto* group = dynamic_cast<engine::SortingGroup*>(byname::Target(f.mySortingGroup, &prop));
        if (!group) group = self.GetComponentInChildren<engine::SortingGroup>(true);
        if (group) Retrigger(&group->object());
        auto* sprite = dynamic_cast<engine::SpriteRenderer*>(byname::Target(f.mySpriteRenderer, &prop));
        if (!sprite) sprite = self.GetComponentInChildren<engine::SpriteRenderer>(true);
        if (sprite) Retrigger(&sprite->object());
    }
    if (engine::Component* plate = byname::InChildren(self, types.christmasPlate)) Retrigger(&plate->object());
}

}  // namespace game
