#include "game/world/persist/prop_keeping.h"

#include <memory>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/body2d.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/world/camera/camera_controller.h"
#include "game/world/persist/by_name.h"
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

const PropSlots& SlotsFor(const engine::TypeInfo& type) {
    static std::vector<std::unique_ptr<PropSlots>> known;
    for (const auto& s : known)
        if (s->type == &type) return *s;
    auto s = std::make_unique<PropSlots>();
    s->type = &type;
    using byname::FindField;
    s->propIsOnLevel = FindField(type, "propIsOnLevel", ValueKind::Int);
    s->isChildedToDoll = FindField(type, "isChildedToDoll", ValueKind::Bool);
    s->onPlate = FindField(type, "onPlate", ValueKind::Bool);
    s->overDoll = FindField(type, "overDoll", ValueKind::Bool);
    s->isFarmAnimal = FindField(type, "isFarmAnimal", ValueKind::Bool);
    s->farmAnimalIsSleeping = FindField(type, "farmAnimalIsSleeping", ValueKind::Bool);
    s->farmAnimalType = FindField(type, "farmAnimalType", ValueKind::Int);
    s->AnimalFace = FindField(type, "AnimalFace", ValueKind::ComponentRef);
    s->inMachine = FindField(type, "inMachine", ValueKind::Bool);
    s->machineObject = FindField(type, "machineObject", ValueKind::ObjectRef);
    s->cupboardCount = FindField(type, "cupboardCount", ValueKind::Int);
    s->isFoodTray = FindField(type, "isFoodTray", ValueKind::Bool);
    s->OriginalScale = FindField(type, "OriginalScale", ValueKind::Vec3);
    s->Props = FindField(type, "Props", ValueKind::ObjectRef);
    s->mySortingGroup = FindField(type, "mySortingGroup", ValueKind::ComponentRef);
    s->mySpriteRenderer = FindField(type, "mySpriteRenderer", ValueKind::ComponentRef);
    known.push_back(std::move(s));
    return *known.back();
}

template <class T>
T* At(const FieldInfo* f, engine::Component& c) {
    return static_cast<T*>(byname::Address(f, &c));
}
bool Flag(const FieldInfo* f, engine::Component& c) {
    const bool* p = At<bool>(f, c);
    return p && *p;
}
void SetFlag(const FieldInfo* f, engine::Component& c, bool v) {
    if (bool* p = At<bool>(f, c)) *p = v;
}
engine::Object* Target(const FieldInfo* f, engine::Component& c) {
    const engine::RefBase* r = At<engine::RefBase>(f, c);
    return r ? r->GetObject() : nullptr;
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
    const PropSlots& f = SlotsFor(prop.Type());
    engine::SceneObject& self = prop.object();

    // 1. A sleeping barn animal wakes.
    if (Flag(f.isFarmAnimal, prop) && Flag(f.farmAnimalIsSleeping, prop)) {
        const int* kind = At<int>(f.farmAnimalType, prop);
        if (kind && *kind == kBarnAnimal) {
            auto* face = dynamic_cast<engine::Component*>(Target(f.AnimalFace, prop));
            if (!face) face = byname::InChildren(self, types.farmAnimalFace);
            byname::Call(face, "Sleep", false);
        }
    }

    // 2. A prop carrying a shop trolley is freed from the doll that pushed it.
    engine::Component* trolley = byname::InChildren(self, types.shopTrolley);
    if (trolley) {
        SetFlag(f.isChildedToDoll, prop, false);
        if (auto* props = dynamic_cast<engine::SceneObject*>(Target(f.Props, prop))) self.SetParent(props);
        else DetachKeptAlive(self);
        SetFlag(f.overDoll, prop, false);
        byname::Call(trolley, "DetachFromDoll");
    }

    // 3. Food on a plate that hangs under a doll, the dolls' keeper or the camera travels with it.
    if (Flag(f.onPlate, prop)) {
        engine::SceneObject* root = self.root();
        if (root->GetComponent<PERSIST_DOLLS>() || root->GetComponent<Camera_Controller>() ||
            byname::On(*root, types.dollController))
            SetFlag(f.isChildedToDoll, prop, true);
    }

    // 4. Props held by a doll travel with the doll.
    if (Flag(f.isChildedToDoll, prop)) return;

    const int* level = At<int>(f.propIsOnLevel, prop);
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

    const engine::Vec3* original = At<engine::Vec3>(f.OriginalScale, prop);
    self.SetLocalScale(original ? *original : engine::Vec3{1, 1, 1});
    if (box) box->SetEnabled(true);
    if (body) body->SetSimulated(true);
    if (int* cupboard = At<int>(f.cupboardCount, prop)) *cupboard = 0;
    if (Flag(f.inMachine, prop)) {
        if (auto* machine = At<engine::RefBase>(f.machineObject, prop)) {
            PERSISTENCE* persistence = PERSISTENCE::instance.get();
            machine->handle = persistence ? persistence->WashingMachine.handle : engine::Handle{};
        }
    }
    if (Flag(f.isFoodTray, prop)) byname::Call(byname::InChildren(self, types.hospitalTray), "RepositionFoodProps");
    if (trolley) {
        auto* group = dynamic_cast<engine::SortingGroup*>(Target(f.mySortingGroup, prop));
        if (!group) group = self.GetComponentInChildren<engine::SortingGroup>(true);
        if (group) Retrigger(&group->object());
        auto* sprite = dynamic_cast<engine::SpriteRenderer*>(Target(f.mySpriteRenderer, prop));
        if (!sprite) sprite = self.GetComponentInChildren<engine::SpriteRenderer>(true);
        if (sprite) Retrigger(&sprite->object());
    }
    if (engine::Component* plate = byname::InChildren(self, types.christmasPlate)) Retrigger(&plate->object());
}

}  // namespace game
